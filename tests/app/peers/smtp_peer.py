"""SMTP server on 127.0.0.1 for the connection tests.

Usage: smtp_peer.py MODE CERT KEY USER PASSWORD
MODE: plain | starttls | implicit. Prints the port, serves until stdin closes.
"""
import random
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Handler:
    async def handle_DATA(self, server, session, envelope):
        return "250 OK"


def main():
    mode, cert, key, user, password = sys.argv[1:6]
    import logging
    logging.basicConfig(level=logging.DEBUG if "-v" in sys.argv else logging.WARNING)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login.decode() == user and auth_data.password.decode() == password)
        if ok:
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False, message="535 5.7.8 Authentication credentials invalid")

    # A free port of at most four digits: the settings form takes no more.
    port = None
    for candidate in random.sample(range(2000, 10000), 200):
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", candidate))
            except OSError:
                continue
            port = candidate
            break
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    kwargs = dict(authenticator=authenticator, auth_required=True)
    if mode == "starttls":
        kwargs.update(tls_context=ctx, require_starttls=True, auth_require_tls=True)
    elif mode == "implicit":
        kwargs.update(ssl_context=ctx, auth_require_tls=False)
    else:
        kwargs.update(auth_require_tls=False)
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
