# Writes the fairlog-cli man page from the program's own --help, so the page
# never drifts from the commands.
#   cmake -DCLI=path/to/fairlog-cli -DVERSION=x.y.z -DOUT=fairlog-cli.1.gz -P ManPage.cmake
execute_process(COMMAND "${CLI}" --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "fairlog-cli --help failed: ${failed}")
endif()
# roff: a backslash is written as \e, and a line may not open with a dot or an apostrophe.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
set(page ".TH FAIRLOG-CLI 1 \"\" \"Fairlog ${VERSION}\" \"User Commands\"
.SH NAME
fairlog-cli \\- headless companion of Fairlog, the golf club organiser's program
.SH SYNOPSIS
.B fairlog-cli
\\fICOMMAND\\fR [\\fIOPTIONS\\fR]
.SH DESCRIPTION
The commands and options as \\fBfairlog-cli --help\\fR lists them:
.PP
.nf
${help}
.fi
.SH SEE ALSO
.BR fairlog (1)
")
get_filename_component(dir "${OUT}" DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain "${OUT}")
file(WRITE "${plain}" "${page}")
file(ARCHIVE_CREATE OUTPUT "${OUT}" PATHS "${plain}" FORMAT raw COMPRESSION GZip)
