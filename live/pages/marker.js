"use strict";
// The marker's page: one hole at a time for the group of the code in the
// address. Every saved hole is queued on the phone (localStorage) and sent;
// what could not be sent waits there and goes when the connection is back.
(function () {
    var code = decodeURIComponent(location.pathname.split("/")[2] || "").toUpperCase();
    var queueKey = "fairlog-queue-" + code;
    var group = null;
    var hole = 1;
    var chosen = {};      // player id -> score the marker set on this phone for the hole
    var sending = false;

    function $(id) { return document.getElementById(id); }
    function say(text) { $("message").textContent = text || ""; }
    function queue() {
        try { return JSON.parse(localStorage.getItem(queueKey) || "[]"); } catch (e) { return []; }
    }
    function keep(q) { localStorage.setItem(queueKey, JSON.stringify(q)); }
    function waiting(id, h) {
        return queue().some(function (e) { return e.player === id && e.hole === h; });
    }
    function player(id) {
        for (var i = 0; i < group.players.length; i++) if (group.players[i].id === id) return group.players[i];
        return null;
    }
    function connection(text) {
        $("connection").hidden = !text;
        $("connection").textContent = text || "";
    }

    function load() {
        return fetch("/api/group/" + encodeURIComponent(code), { cache: "no-store" }).then(function (r) {
            return r.json().then(function (body) {
                if (!r.ok) throw new Error(body.error || "The group could not be loaded");
                group = body;
                // Scores still waiting here show as they were entered.
                queue().forEach(function (e) {
                    var p = player(e.player);
                    if (p) p.scores[e.hole - 1] = e.score;
                });
                if (!sessionStorage.getItem(queueKey + "-opened")) {
                    sessionStorage.setItem(queueKey + "-opened", "1");
                    hole = firstOpenHole();
                }
                render();
            });
        });
    }

    function firstOpenHole() {
        for (var h = 1; h <= 18; h++)
            if (group.players.some(function (p) { return !(p.scores[h - 1] > 0); })) return h;
        return 18;
    }

    function dots(n) {
        if (n > 0) return new Array(n + 1).join("\u25CF");
        if (n < 0) return "+" + new Array(-n + 1).join("\u25CB");
        return "";
    }

    function totals(p) {
        var gross = 0, net = 0;
        for (var h = 0; h < 18; h++) {
            if (p.scores[h] > 0) {
                gross += p.scores[h];
                net += Math.max(p.scores[h] - p.strokes[h], 0);
            }
        }
        return { gross: gross, net: net };
    }

    function render() {
        $("title").textContent = "Group " + group.group;
        $("tee").textContent = group.teeTime ? "Tee time " + group.teeTime : "";
        $("hole-number").textContent = String(hole);
        var first = group.players[0];
        $("par").textContent = first ? String(first.pars[hole - 1]) : "";
        $("rank").textContent = first ? String(first.ranks[hole - 1]) : "";
        $("prev").disabled = hole <= 1;
        $("next").disabled = hole >= 18;
        var box = $("players");
        box.textContent = "";
        group.players.forEach(function (p) {
            var stored = p.scores[hole - 1];
            var row = document.createElement("section");
            row.className = "player";
            row.setAttribute("data-id", String(p.id));
            var t = totals(p);
            var parNote = p.pars[hole - 1] !== first.pars[hole - 1] ? " \u00b7 par " + p.pars[hole - 1] + ", hcp " + p.ranks[hole - 1] : "";
            row.innerHTML =
                '<div class="who"><span class="name">' + p.name + '</span><span>Hcp ' + p.handicapText + parNote + '</span></div>' +
                '<div class="dots" aria-label="strokes received"></div>' +
                '<div class="entry"><button type="button" class="minus" aria-label="One less">\u2212</button>' +
                '<span class="score"></span><button type="button" class="plus" aria-label="One more">+</button>' +
                '<span class="mark"></span></div>' +
                '<div class="totals">Gross <b class="gross"></b> \u00b7 Net <b class="net"></b></div>';
            row.querySelector(".dots").textContent = dots(p.strokes[hole - 1]);
            row.querySelector(".score").textContent = String(shown(p));
            row.querySelector(".gross").textContent = String(t.gross);
            row.querySelector(".net").textContent = String(t.net);
            var mark = row.querySelector(".mark");
            var changedHere = (p.id in chosen) && chosen[p.id] !== stored;
            if (waiting(p.id, hole) || changedHere) { mark.textContent = "not yet saved"; mark.className = "mark waiting"; }
            else if (stored > 0) { mark.textContent = "saved \u2713"; mark.className = "mark saved"; }
            else { mark.textContent = "not entered"; mark.className = "mark"; }
            row.querySelector(".minus").addEventListener("click", function () { step(p.id, -1); });
            row.querySelector(".plus").addEventListener("click", function () { step(p.id, 1); });
            box.appendChild(row);
        });
    }

    // What the hole shows for a player: what the marker set here, else the
    // score stored (perhaps from another phone of the group), else the par.
    function shown(p) {
        if (p.id in chosen) return chosen[p.id];
        var stored = p.scores[hole - 1];
        return stored > 0 ? stored : p.pars[hole - 1] || 4;
    }

    function step(id, by) {
        chosen[id] = Math.min(19, Math.max(1, shown(player(id)) + by));
        render();
    }

    function moveTo(h) {
        hole = Math.min(18, Math.max(1, h));
        chosen = {};
        render();
    }

    function saveHole() {
        var q = queue();
        group.players.forEach(function (p) {
            var score = shown(p);
            // The last entry for a hole wins.
            q = q.filter(function (e) { return !(e.player === p.id && e.hole === hole); });
            q.push({ player: p.id, hole: hole, score: score });
            p.scores[hole - 1] = score;
        });
        keep(q);
        var next = hole < 18 ? hole + 1 : hole;
        moveTo(next);
        send();
    }

    // One hole of one player; rejects when it could not be sent (no
    // connection, the server busy), so it stays queued.
    function post(e) {
        return fetch("/api/score", {
            method: "POST",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify({ code: code, player: e.player, hole: e.hole, score: e.score }),
            cache: "no-store"
        }).then(function (r) {
            return r.json().then(function (body) {
                if (r.status === 503 || r.status === 429) throw new Error(body.error || "The server is busy");
                var rest = queue().filter(function (x) { return !(x.player === e.player && x.hole === e.hole && x.score === e.score); });
                keep(rest);
                if (r.ok) {
                    // When the course last heard a hole was stored.
                    document.body.setAttribute("data-saved-at", String(Date.now()));
                    var p = player(e.player);
                    if (p) { p.scores[e.hole - 1] = body.score; p.nets[e.hole - 1] = body.net; }
                } else {
                    // Refused for good (closed round, wrong code, a value out of range): not sent again.
                    say(body.error || "Not saved");
                }
            });
        });
    }

    // Everything waiting goes at once; what could not be sent is tried again.
    function send() {
        if (sending) return;
        var q = queue();
        if (!q.length) { connection(""); return; }
        sending = true;
        Promise.all(q.map(post)).then(function () {
            sending = false;
            connection("");
            render();
            if (queue().length) send();
        }, function () {
            sending = false;
            var n = queue().length;
            connection(n + (n === 1 ? " score waits" : " scores wait") + " to be sent (no connection)");
            render();
            setTimeout(send, 2000);
        });
    }

    $("prev").addEventListener("click", function () { moveTo(hole - 1); });
    $("next").addEventListener("click", function () { moveTo(hole + 1); });
    $("save").addEventListener("click", saveHole);
    window.addEventListener("online", send);
    // Another phone of the group entered something: show it.
    var events = new EventSource("/events");
    events.onmessage = function () { if (group) load().catch(function () {}); };

    function start() {
        load().then(function () { say(""); send(); }, function (err) {
            if (group) return;
            // Without a connection the page keeps trying; a refused code is said.
            say(err.message === "Failed to fetch" ? "No connection to the server yet" : err.message);
            setTimeout(start, 3000);
        });
    }
    start();
})();
