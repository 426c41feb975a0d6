"""FTP server for the tests on a free 127.0.0.1 port, serving one folder to
one user; with --cert it speaks explicit TLS and requires it.

Prints "PORT n" once listening; ends when its standard input closes.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--throttle", type=int, default=0, help="bytes per second for data connections")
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
            def ftp_PROT(self, line):
                self.respond("534 Data protection is not offered here.")

        handler = ControlTlsHandler
        handler.certfile = a.cert
        handler.keyfile = a.key
        handler.tls_control_required = True
    else:
        handler = FTPHandler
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
