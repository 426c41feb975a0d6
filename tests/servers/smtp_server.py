"""SMTP server for the tests: accepts mail on a free 127.0.0.1 port and writes
each message it takes, with what it parsed out of it, as JSON into a folder.
It can refuse as real providers do: a recipient (550), the recipients after
the first N of a message (452), a recipient for a while (451), the sender
(553), the message's size (552) or the message after DATA (554).

Prints "PORT n" once listening; ends when its standard input closes.
"""
import argparse
import asyncio
import base64
import email
import email.header
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def defects(raw):
    """Every defect Python's parser finds in the message, its headers included."""
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    found = []
    for part in msg.walk():
        found += [type(d).__name__ for d in part.defects]
        for name, value in part.items():
            found += ["%s: %s" % (name, type(d).__name__) for d in getattr(value, "defects", ())]
    return found


def structure(msg):
    """The parts' content types, nested: "multipart/related(multipart/alternative(text/plain,...),...)"."""
    if msg.is_multipart():
        return "%s(%s)" % (msg.get_content_type(), ",".join(structure(p) for p in msg.get_payload()))
    return msg.get_content_type()


def parsed(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.compat32)
    subject = str(email.header.make_header(email.header.decode_header(msg.get("Subject", ""))))
    sender = str(email.header.make_header(email.header.decode_header(msg.get("From", ""))))
    body = None
    html = None
    attachments = []
    for part in msg.walk():
        if part.is_multipart():
            continue
        disposition = part.get("Content-Disposition", "")
        payload = part.get_payload(decode=True) or b""
        if disposition.startswith("attachment"):
            attachments.append({
                "filename": part.get_filename(),
                "content_id": part.get("Content-ID"),
                "bytes": base64.b64encode(payload).decode(),
            })
        elif body is None:
            charset = part.get_content_charset() or "us-ascii"
            body = payload.decode(charset)
        elif html is None and part.get_content_type() == "text/html":
            html = payload.decode(part.get_content_charset() or "us-ascii")
    return {"subject": subject, "from_header": sender, "body": body, "html": html, "attachments": attachments,
            "message_id": msg.get("Message-ID"), "date": msg.get("Date"), "to": msg.get("To"),
            "structure": structure(msg), "defects": defects(raw)}


class Handler:
    def __init__(self, outdir, args):
        self.outdir = outdir
        self.args = args
        self.count = 0
        self.deferred = set()

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.args.refuse_sender:
            return "553 5.7.1 <%s>: Sender address rejected: not owned by user club" % address
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        a = self.args
        if a.refuse and address.startswith(a.refuse):
            return "550 5.1.1 No such user here"
        if a.max_recipients and len(envelope.rcpt_tos) >= a.max_recipients:
            return "452 4.5.3 Error: too many recipients"
        if a.defer and address.startswith(a.defer) and (a.defer_always or address not in self.deferred):
            self.deferred.add(address)
            return "451 4.7.1 Try again later"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content
        if self.args.refuse_data:
            return "554 5.7.1 Message rejected as spam"
        record = {
            "helo": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "peer_port": session.peer[1],
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
            "data": base64.b64encode(raw).decode(),
        }
        record.update(parsed(raw))
        self.count += 1
        path = os.path.join(self.outdir, "mail%03d.json" % self.count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.rename(path + ".tmp", path)
        return "250 Message accepted for delivery"


class Authenticator:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and auth_data.login == self.user and auth_data.password == self.password:
            return AuthResult(success=True, auth_data=auth_data)
        return AuthResult(success=False, handled=False)


async def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--auth", help="user:password")
    p.add_argument("--refuse", help="refuse recipients starting with this (550)")
    p.add_argument("--max-recipients", type=int, default=0,
                   help="refuse every recipient of a message after the first N (452)")
    p.add_argument("--defer", help="refuse recipients starting with this for now (451), once each")
    p.add_argument("--defer-always", action="store_true", help="... and every time after")
    p.add_argument("--refuse-sender", action="store_true", help="refuse every sender (553)")
    p.add_argument("--refuse-data", action="store_true", help="refuse every message after DATA (554)")
    p.add_argument("--max-size", type=int, default=33554432,
                   help="refuse messages larger than this many bytes (552)")
    p.add_argument("--silent", action="store_true", help="accept connections, never answer")
    a = p.parse_args()
    loop = asyncio.get_running_loop()
    if a.silent:
        async def hold(reader, writer):
            await reader.read()
        server = await asyncio.start_server(hold, "127.0.0.1", 0)
    else:
        ctx = None
        if a.cert:
            ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            ctx.load_cert_chain(a.cert, a.key)
        auth = None
        if a.auth:
            user, password = a.auth.split(":", 1)
            auth = Authenticator(user, password)
        handler = Handler(a.dir, a)

        def factory():
            return SMTP(handler, hostname="mail.test", tls_context=ctx, require_starttls=ctx is not None,
                        authenticator=auth, auth_required=auth is not None, auth_require_tls=True,
                        data_size_limit=a.max_size)

        server = await loop.create_server(factory, "127.0.0.1", 0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


if __name__ == "__main__":
    asyncio.run(main())
