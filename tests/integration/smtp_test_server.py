#!/usr/bin/python3
"""A real SMTP server on 127.0.0.1 for the mail tests.

Prints one JSON object per line on stdout: first {"event": "listening", "port": N}, then
{"event": "auth", ...} and {"event": "message", ...} as they happen. Runs until its standard
input is closed.

  --tls-dir DIR      make a test CA and a server certificate for 127.0.0.1 in DIR (ca.pem is
                     what the client must trust) and offer STARTTLS with it
  --smtps            with --tls-dir: TLS from the first byte instead (as on port 465)
  --user U --password P
                     require a login over TLS; any other name or password is refused at once
  --plain-login      with --user: take the login without TLS too, as a careless server would
"""

import argparse
import email
import email.policy
import json
import os
import socket
import ssl
import subprocess
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def emit(**fields):
    sys.stdout.write(json.dumps(fields) + "\n")
    sys.stdout.flush()


def make_certificates(folder):
    """A CA and a server certificate it signed, for 127.0.0.1 and localhost."""
    os.makedirs(folder, exist_ok=True)
    ca_key, ca_pem = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.pem")
    key, csr, pem = (os.path.join(folder, n) for n in ("server.key", "server.csr", "server.pem"))
    ext = os.path.join(folder, "server.ext")
    run = lambda *args: subprocess.run(["openssl", *args], check=True, capture_output=True)
    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", ca_key, "-out", ca_pem,
        "-days", "2", "-subj", "/CN=Mail test CA")
    run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", csr,
        "-subj", "/CN=127.0.0.1")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n")
    run("x509", "-req", "-in", csr, "-CA", ca_pem, "-CAkey", ca_key, "-CAcreateserial",
        "-out", pem, "-days", "2", "-extfile", ext)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(pem, key)
    return context


class Recorder:
    """Reports every message the server accepts."""

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        head = envelope.content.split(b"\r\n\r\n", 1)[0].decode("utf-8", "replace")
        auth = session.auth_data
        login = auth.login.decode() if isinstance(auth, LoginPassword) else None
        emit(event="message", mail_from=envelope.mail_from, rcpt_tos=envelope.rcpt_tos,
             subject=str(message["Subject"]), raw_head=head, headers=sorted(message.keys()),
             body=message.get_content() if not message.is_multipart() else None,
             login=login)
        return "250 Message accepted for delivery"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tls-dir")
    parser.add_argument("--smtps", action="store_true")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--plain-login", action="store_true")
    args = parser.parse_args()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and
              auth_data.login.decode() == args.user and
              auth_data.password.decode() == args.password)
        emit(event="auth", mechanism=mechanism, ok=ok)
        # handled=False makes the server answer 535 now instead of leaving the client waiting.
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    context = make_certificates(args.tls_dir) if args.tls_dir else None
    smtp_options = {}
    if context is not None and not args.smtps:
        smtp_options["tls_context"] = context
    if args.user is not None:
        # aiosmtpd counts only STARTTLS as TLS; a session that began in TLS is encrypted too.
        smtp_options.update(authenticator=authenticator, auth_required=True,
                            auth_require_tls=not (args.plain_login or args.smtps))
    port = free_port()
    controller = Controller(Recorder(), hostname="127.0.0.1", port=port,
                            ssl_context=context if args.smtps else None,
                            server_hostname="127.0.0.1", **smtp_options)
    controller.start()
    emit(event="listening", port=port)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
