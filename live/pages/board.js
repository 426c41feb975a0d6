"use strict";
// The leaderboard: read-only, follows the server's change events; in full
// screen it pages through the field for a television.
(function () {
    var view = new URLSearchParams(location.search).get("view") || "gross";
    var pageTimer = null;
    var page = 0;
    var last = {};      // player id -> "thru|score" last shown
    var changedAt = {}; // player id -> when the row last changed (ms)
    var shownOnce = false;
    function $(id) { return document.getElementById(id); }

    function toPar(n) {
        if (n === undefined) return "";
        return n === 0 ? "E" : (n > 0 ? "+" + n : String(n));
    }

    function show(board) {
        $("title").innerHTML = board.title || "Leaderboard";
        var out = $("board");
        out.textContent = "";
        var scoreWord = { gross: "Gross", net: "Net", points: "Points", skins: "Skins" }[board.view] || "";
        board.sections.forEach(function (section) {
            if (section.flight > 0) {
                var h = document.createElement("h2");
                h.textContent = "Flight " + section.flight;
                out.appendChild(h);
            }
            var table = document.createElement("table");
            table.innerHTML = "<thead><tr><th>Pos</th><th>Player</th><th class=\"num\">To par</th><th class=\"num\">Thru</th><th class=\"num\"></th></tr></thead><tbody></tbody>";
            table.querySelector("th:last-child").textContent = scoreWord;
            var body = table.querySelector("tbody");
            section.entries.forEach(function (e) {
                var tr = document.createElement("tr");
                tr.setAttribute("data-id", String(e.id));
                tr.innerHTML = "<td class=\"pos\"></td><td class=\"name\">" + e.name + "</td><td class=\"num topar\"></td><td class=\"num thru\"></td><td class=\"num score\"></td>";
                tr.querySelector(".pos").textContent = e.pos;
                if (e.mark) {
                    var m = document.createElement("span");
                    m.className = "note";
                    m.textContent = " (" + e.mark + ")";
                    tr.querySelector(".name").appendChild(m);
                }
                tr.querySelector(".topar").textContent = toPar(e.toPar);
                tr.querySelector(".thru").textContent = e.thru >= 18 ? "F" : String(e.thru);
                tr.querySelector(".score").textContent = e.score;
                // A row that just changed stands out for a while.
                var now = Date.now();
                var state = e.thru + "|" + e.score;
                if (last[e.id] !== state) {
                    if (shownOnce) changedAt[e.id] = now;
                    last[e.id] = state;
                }
                if (changedAt[e.id]) {
                    tr.setAttribute("data-changed", String(changedAt[e.id]));
                    if (now - changedAt[e.id] < 5000) tr.className = "fresh";
                }
                body.appendChild(tr);
            });
            out.appendChild(table);
        });
        shownOnce = true;
        $("updated").textContent = "Updated " + new Date().toLocaleTimeString();
        document.body.setAttribute("data-version", board.version);
        if (pageTimer) showPage();
    }

    function refresh() {
        fetch("/api/board?view=" + encodeURIComponent(view), { cache: "no-store" }).then(function (r) {
            return r.json().then(function (body) {
                if (!r.ok) throw new Error(body.error || "The leaderboard could not be read");
                $("message").textContent = "";
                show(body);
            });
        }).catch(function (err) { $("message").textContent = err.message; });
    }

    // The television pages through the rows that do not fit the screen.
    function showPage() {
        var rows = Array.prototype.slice.call(document.querySelectorAll("#board tr[data-id]"));
        rows.forEach(function (r) { r.hidden = false; });
        var fit = Math.max(5, Math.floor((window.innerHeight - 200) / (rows[0] ? rows[0].offsetHeight || 40 : 40)));
        var pages = Math.max(1, Math.ceil(rows.length / fit));
        page = page % pages;
        rows.forEach(function (r, i) { r.hidden = Math.floor(i / fit) !== page; });
    }

    function tv(on) {
        document.body.classList.toggle("tv", on);
        if (on) {
            page = 0;
            showPage();
            pageTimer = setInterval(function () { page++; showPage(); }, 8000);
        } else if (pageTimer) {
            clearInterval(pageTimer);
            pageTimer = null;
            Array.prototype.forEach.call(document.querySelectorAll("#board tr[data-id]"), function (r) { r.hidden = false; });
        }
    }

    $("view").value = view;
    $("view").addEventListener("change", function () {
        view = $("view").value;
        // Another ranking: nothing in it has changed yet.
        last = {};
        changedAt = {};
        shownOnce = false;
        history.replaceState(null, "", "/board?view=" + encodeURIComponent(view));
        refresh();
    });
    $("fullscreen").addEventListener("click", function () {
        var el = document.documentElement;
        if (el.requestFullscreen) el.requestFullscreen().catch(function () {});
        tv(true);
    });
    document.addEventListener("fullscreenchange", function () { if (!document.fullscreenElement) tv(false); });

    var events = new EventSource("/events");
    events.onmessage = refresh;
    refresh();
})();
