"""SMTP server on 127.0.0.1 for the connection tests.

Usage: smtp_peer.py MODE CERT KEY USER PASSWORD [FOLDER]
MODE: plain | starttls | implicit | open (no log-in, no TLS; CERT, KEY, USER
and PASSWORD are not used). Prints the port, serves until stdin closes.
With FOLDER, each message received is kept there as N.eml (the data as
received), N.rcpt (the envelope recipients, one a line) and N.peer (the
client's port, one per connection); a file "refuse" there holding a count
refuses that many messages at the end of their data.
"""
import os
import random
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Handler:
    def __init__(self, folder=None):
        self.folder = folder
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        if self.folder:
            refuse = os.path.join(self.folder, "refuse")
            if os.path.exists(refuse):
                with open(refuse) as f:
                    left = int(f.read() or "0")
                if left > 0:
                    with open(refuse, "w") as f:
                        f.write(str(left - 1))
                    return "451 4.3.0 Try again later"
            self.n += 1
            base = os.path.join(self.folder, str(self.n))
            with open(base + ".rcpt", "w") as f:
                f.write("\n".join(envelope.rcpt_tos) + "\n")
            with open(base + ".peer", "w") as f:
                f.write(str(session.peer[1]) + "\n")
            with open(base + ".eml", "wb") as f:
                f.write(envelope.original_content or envelope.content)
        return "250 OK"


def main():
    mode, cert, key, user, password = sys.argv[1:6]
    folder = sys.argv[6] if len(sys.argv) > 6 and sys.argv[6] != "-v" else None
    import logging
    logging.basicConfig(level=logging.DEBUG if "-v" in sys.argv else logging.WARNING)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login.decode() == user and auth_data.password.decode() == password)
        if ok:
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False, message="535 5.7.8 Authentication credentials invalid")

    ctx = None
    kwargs = dict(decode_data=False)
    if mode != "open":
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(cert, key)
        kwargs = dict(authenticator=authenticator, auth_required=True)
        if mode == "starttls":
            kwargs.update(tls_context=ctx, require_starttls=True, auth_require_tls=True)
        elif mode == "implicit":
            kwargs.update(ssl_context=ctx, auth_require_tls=False)
        else:
            kwargs.update(auth_require_tls=False)

    # A free port of at most four digits: the settings form takes no more.
    # A busy machine may start the server thread slowly (the library waits
    # five seconds by default), and another peer may take the port between
    # the check and the start: the next port is tried then.
    controller = None
    for candidate in random.sample(range(2000, 10000), 200):
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", candidate))
            except OSError:
                continue
        c = Controller(Handler(folder), hostname="127.0.0.1", port=candidate, ready_timeout=120, **kwargs)
        try:
            c.start()
        except OSError:
            try:
                c.stop()
            except Exception:
                pass
            continue
        controller = c
        port = candidate
        break
    if controller is None:
        sys.exit("no free port")
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
