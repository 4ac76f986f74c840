"""SMTP server on 127.0.0.1 that keeps what it receives.

Usage: smtp_raccolta.py FOLDER. Prints the port, then writes each message
as N.eml (the data as received) and N.rcpt (the envelope recipients, one a
line) into FOLDER; serves until stdin closes.
"""
import os
import random
import socket
import sys

from aiosmtpd.controller import Controller


class Handler:
    def __init__(self, folder):
        self.folder = folder
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        base = os.path.join(self.folder, str(self.n))
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos) + "\n")
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        return "250 OK"


def main():
    folder = sys.argv[1]
    port = None
    for candidate in random.sample(range(20000, 60000), 200):
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", candidate))
            except OSError:
                continue
            port = candidate
            break
    controller = Controller(Handler(folder), hostname="127.0.0.1", port=port, decode_data=False)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
