"use strict";
document.getElementById("start").addEventListener("submit", function (event) {
    event.preventDefault();
    var code = document.getElementById("code").value.replace(/[\s-]/g, "").toUpperCase();
    if (!/^[A-Z0-9]{6}$/.test(code)) {
        document.getElementById("message").textContent = "A code has six letters and digits.";
        return;
    }
    window.location.href = "/group/" + encodeURIComponent(code);
});
