#!/usr/bin/python3
"""FTP server for the publish tests: pyftpdlib on 127.0.0.1 at a free port.

Prints "PORT <n>" once it listens. --mode picks a behaviour:
  normal     plain server
  reply552   answers 552 to a store after all data arrived
  drop       closes the control connection while a store's data arrives
  split      sends every reply in small pieces with pauses between them
  multiline  sends every reply as a multi-line reply
  silent     accepts connections and never answers
"""
import argparse
import logging
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class Reply552DTPHandler(DTPHandler):
    def close(self):
        if self.receive and self._resp and self._resp[0].startswith("226"):
            self._resp = ("552 Requested file action aborted. Exceeded storage allocation.",
                          logging.debug)
        super().close()


class DropDTPHandler(DTPHandler):
    def handle_read(self):
        super().handle_read()
        if self.tot_bytes_received > 0 and not self.cmd_channel._closed:
            self.cmd_channel.close()

    handle_read_event = handle_read


class ByteNamesHandler(FTPHandler):
    """Takes and gives names as the file system's bytes, as a Linux server does that
    stores what it gets. pyftpdlib would otherwise store U+FFFD in place of a byte that
    is not UTF-8, and could not answer with such a name."""
    unicode_errors = "surrogateescape"

    def push(self, data):
        if isinstance(data, str):
            data = data.encode("utf8", self.unicode_errors)
        super(FTPHandler, self).push(data)


class SplitHandler(ByteNamesHandler):
    piece = 3
    pause = 0.02

    def push(self, data):
        if isinstance(data, bytes):
            data = data.decode("utf8", "surrogateescape")
        start = max(time.monotonic(), getattr(self, "_next_piece", 0.0))
        for offset in range(0, len(data), self.piece):
            chunk = data[offset:offset + self.piece]
            delay = start - time.monotonic() + (offset // self.piece + 1) * self.pause
            self.ioloop.call_later(max(delay, 0.0), self._push_piece, chunk)
        self._next_piece = start + (len(data) // self.piece + 1) * self.pause

    def _push_piece(self, chunk):
        if not self._closed:
            ByteNamesHandler.push(self, chunk)


class MultilineHandler(ByteNamesHandler):
    def respond(self, resp, logfun=logging.debug):
        code, text = resp[:3], resp[4:]
        self.push("%s-First line of %s\r\n continued without a code\r\n%s %s\r\n"
                  % (code, code, code, text))


class SilentHandler(ByteNamesHandler):
    def handle(self):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="tester")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--perm", default="elradfmwMT")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--mode", default="normal")
    parser.add_argument("--debug", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.DEBUG if "--debug" in sys.argv else logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm=args.perm)

    handler = {"split": SplitHandler, "multiline": MultilineHandler,
               "silent": SilentHandler}.get(args.mode, ByteNamesHandler)
    handler.authorizer = authorizer
    if args.mode == "reply552":
        handler.dtp_handler = Reply552DTPHandler
    elif args.mode == "drop":
        handler.dtp_handler = DropDTPHandler

    server = FTPServer(("127.0.0.1", args.port), handler)
    server.max_cons = 4096
    server.max_cons_per_ip = 0
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
