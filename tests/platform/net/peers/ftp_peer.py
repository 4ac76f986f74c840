"""FTP server on 127.0.0.1 for the transfer tests.

Usage: ftp_peer.py ROOT USER PASSWORD [--write] [--tls CERTFILE] [-v]
Serves ROOT to USER (read only unless --write; explicit TLS offered with
--tls, the file holding key and certificate), prints the port, serves
until stdin closes.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    root, user, password = sys.argv[1:4]
    logging.basicConfig(level=logging.DEBUG if "-v" in sys.argv else logging.CRITICAL)
    authorizer = DummyAuthorizer()
    perm = "elradfmw" if "--write" in sys.argv else "elr"
    authorizer.add_user(user, password, root, perm=perm)
    handler = FTPHandler
    if "--tls" in sys.argv:
        from pyftpdlib.handlers import TLS_FTPHandler

        handler = TLS_FTPHandler
        handler.certfile = sys.argv[sys.argv.index("--tls") + 1]
    handler.authorizer = authorizer
    handler.banner = "test peer"
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    print(port, flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
