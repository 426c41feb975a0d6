"""FTP server for the tests on a free 127.0.0.1 port, serving one folder to
one user; with --cert it speaks explicit TLS and requires it, with
--implicit it speaks TLS from the first byte (implicit FTPS). It can refuse
as real servers do: renames (--no-rename), the second half of every rename
(--no-rnto), renames onto an existing file (--no-rename-over), names
beginning with a dot (--no-dotfiles), writing a file (--read-only NAME).
--log writes every command it receives to a file, one a line, the password
never.

Prints "PORT n" once listening; ends when its standard input closes.
"""
import argparse
import logging
import os
import posixpath
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

# Commands whose argument names a file or folder.
PATH_COMMANDS = {"STOR", "STOU", "APPE", "RETR", "DELE", "RNFR", "RNTO", "MKD", "RMD", "SIZE", "MDTM"}


def with_rules(base, a):
    """The handler `base` with the refusals and the command log asked for."""

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            if a.log:
                with open(a.log, "a") as f:
                    f.write(("PASS" if cmd == "PASS" else line) + "\n")
            if a.no_rename and cmd in ("RNFR", "RNTO"):
                self.respond("550 Renaming is not allowed here.")
                return
            if a.no_dotfiles and cmd in PATH_COMMANDS and arg and posixpath.basename(arg).startswith("."):
                self.respond("550 Prohibited file name: %s" % posixpath.basename(arg))
                return
            if a.no_rnto and cmd == "RNTO":
                self.respond("553 Rename refused.")
                return
            if a.no_rename_over and cmd == "RNTO" and arg and os.path.exists(self.fs.ftp2fs(arg)):
                self.respond("550 File exists.")
                return
            if a.read_only and cmd in ("STOR", "APPE", "DELE", "RNTO") and arg and \
                    posixpath.basename(arg) == a.read_only:
                self.respond("550 Permission denied.")
                return
            super().pre_process_command(line, cmd, arg)

    return Handler


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--implicit", action="store_true", help="TLS from the first byte (needs --cert)")
    p.add_argument("--throttle", type=int, default=0, help="bytes per second for data connections")
    p.add_argument("--no-rename", action="store_true", help="refuse RNFR and RNTO")
    p.add_argument("--no-dotfiles", action="store_true", help="refuse names beginning with a dot")
    p.add_argument("--no-rnto", action="store_true", help="take RNFR, refuse every RNTO")
    p.add_argument("--no-rename-over", action="store_true", help="refuse renaming onto an existing file")
    p.add_argument("--read-only", help="refuse writing, deleting or renaming onto this file name")
    p.add_argument("--log", help="write every command received to this file")
    a = p.parse_args()
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    if a.cert:
        from pyftpdlib.handlers import TLS_FTPHandler

        # pyftpdlib resets a TLS data connection whose handshake starts
        # before the transfer command, as libcurl's does (a known fault of
        # the test server, not of the client). So this server protects the
        # control connection (the login and every command) and refuses
        # PROT P, which leaves the data connection in the clear.
        class ControlTlsHandler(TLS_FTPHandler):
            def handle(self):
                if a.implicit:
                    self.secure_connection(self.ssl_context)
                super().handle()

            def ftp_PROT(self, line):
                self.respond("534 Data protection is not offered here.")

        handler = with_rules(ControlTlsHandler, a)
        handler.certfile = a.cert
        handler.keyfile = a.key
        handler.tls_control_required = True
    else:
        handler = with_rules(FTPHandler, a)
    handler.authorizer = authorizer
    handler.banner = "test server ready"
    handler.auth_failed_timeout = 0.1
    if a.throttle:
        dtp = ThrottledDTPHandler
        dtp.read_limit = a.throttle
        dtp.write_limit = a.throttle
        handler.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def watch():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
