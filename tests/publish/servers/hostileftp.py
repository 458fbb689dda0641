#!/usr/bin/python3
"""A scripted FTP server for the hostile-server tests, on 127.0.0.1 at a free port.

Prints "PORT <n>" once it listens. It speaks just enough FTP for a publish run or a
folder upload (USER, PASS, TYPE, CWD, MKD, PORT, STOR, DELE, RNFR, RNTO, SIZE) and
stores files below --root. --case picks how it misbehaves:
  normal          plain server
  endless-lines   greets with "220-" continuation lines without end
  huge-line       greets with one line that never ends
  drip            greets with "220-" lines sent one byte every 100 ms, never ending
  pushback        sends --pushback bytes back on each store's data connection
  mark110         a "110" restart marker before each store's final reply
  prelim151       "120" before the greeting, "151" before every reply
  stall           stops reading a store's data connection and never answers
  echo-password   repeats the password in its answer to PASS (and to CWD)
  type-refused    refuses TYPE I
  hang-greeting   never greets
  hang-mkd        never answers MKD
  hang-accept     answers STOR with 150 but never opens the data connection
  hang-final      takes a store's data but never sends its final reply
  full-backlog    never accepts, and its backlog is full: a connect gets no answer
  utf8-names      refuses (553) an MKD or STOR whose name is not valid UTF-8
Every command received goes to --record, one line each ("PASS" without its
argument), and so do "DATA <n>" (bytes stored) and "PUSHED <n>" (bytes sent back).
Every loop ends when the client goes away.
"""
import argparse
import os
import socket
import socketserver
import sys
import threading
import time

ARGS = None
RECORD_LOCK = threading.Lock()


def record(line):
    with RECORD_LOCK:
        with open(ARGS.record, "a", encoding="utf-8", errors="surrogateescape") as out:
            out.write(line + "\n")


def endless(send, piece, pause=0.0):
    try:
        while True:
            send(piece)
            if pause:
                time.sleep(pause)
    except OSError:
        pass


def is_utf8(text):
    # Lines are decoded with surrogateescape: a byte that is not UTF-8 is a surrogate.
    try:
        text.encode("utf-8")
        return True
    except UnicodeEncodeError:
        return False


class Session(socketserver.BaseRequestHandler):
    def setup(self):
        self.sock = self.request
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.cwd = ""
        self.port = None
        self.case = ARGS.case
        self.buffer = b""

    def send(self, text):
        data = text.encode("utf-8", "surrogateescape") if isinstance(text, str) else text
        self.sock.sendall(data)

    def reply(self, text):
        if self.case == "prelim151":
            self.send("151 Working on it\r\n")
        self.send(text + "\r\n")

    def read_line(self):
        while b"\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                return None
            self.buffer += chunk
            if len(self.buffer) > 65536:
                return None
        line, self.buffer = self.buffer.split(b"\r\n", 1)
        return line.decode("utf-8", "surrogateescape")

    def path(self, name):
        parts = [p for p in (self.cwd + "/" + name if not name.startswith("/") else name).split("/") if p]
        if any(p in (".", "..") for p in parts):
            return None
        return "/".join(parts)

    def local(self, relative):
        return os.path.join(ARGS.root, relative)

    def handle(self):
        if self.case == "hang-greeting":
            self.wait_for_close()
            return
        if self.case == "endless-lines":
            endless(self.sock.sendall, b"220-Welcome to the server of endless lines\r\n" * 64)
            return
        if self.case == "huge-line":
            self.send("220-")
            endless(self.sock.sendall, b"x" * 65536)
            return
        if self.case == "drip":
            try:
                while True:
                    for byte in b"220-Slow greeting line\r\n":
                        self.sock.sendall(bytes([byte]))
                        time.sleep(0.1)
            except OSError:
                pass
            return
        if self.case == "prelim151":
            self.send("120 Ready in a moment\r\n")
        self.send("220 Hostile test server\r\n")
        while True:
            line = self.read_line()
            if line is None:
                return
            verb, _, argument = line.partition(" ")
            verb = verb.upper()
            record(verb if verb == "PASS" else line)
            if not self.command(verb, argument):
                return

    def wait_for_close(self):
        try:
            while self.sock.recv(4096):
                pass
        except OSError:
            pass

    def command(self, verb, argument):
        if self.case == "utf8-names" and verb in ("MKD", "STOR") and not is_utf8(argument):
            self.reply("553 File names must be UTF-8")
            return True
        if verb == "USER":
            self.reply("331 Password required")
        elif verb == "PASS":
            if argument != ARGS.password:
                self.reply("530 Login incorrect")
            elif self.case == "echo-password":
                self.send("230-Welcome tester, your password %s is accepted\r\n" % argument)
                self.reply("230 Logged in")
            else:
                self.reply("230 Logged in")
        elif verb == "TYPE":
            self.reply("504 Type not supported" if self.case == "type-refused" else "200 Binary")
        elif verb == "CWD":
            target = self.path(argument) if argument != ".." else "/".join(self.cwd.split("/")[:-1])
            if target is not None and os.path.isdir(self.local(target)):
                self.cwd = target
                extra = " for %s" % ARGS.password if self.case == "echo-password" else ""
                self.reply("250 Directory changed%s" % extra)
            else:
                self.reply("550 No such directory")
        elif verb == "MKD":
            if self.case == "hang-mkd":
                self.wait_for_close()
                return False
            target = self.path(argument)
            if target is None or os.path.exists(self.local(target)):
                self.reply("550 Exists")
            else:
                os.mkdir(self.local(target))
                self.reply('257 "%s" created' % target)
        elif verb == "PORT":
            numbers = [int(n) for n in argument.split(",")]
            self.port = (".".join(str(n) for n in numbers[:4]), numbers[4] * 256 + numbers[5])
            self.reply("200 PORT ok")
        elif verb == "STOR":
            return self.store(argument)
        elif verb == "DELE":
            target = self.path(argument)
            if target is not None and os.path.isfile(self.local(target)):
                os.remove(self.local(target))
                self.reply("250 Deleted")
            else:
                self.reply("550 No such file")
        elif verb == "RNFR":
            target = self.path(argument)
            self.reply("350 Ready" if target is not None and os.path.exists(self.local(target))
                       else "550 No such file")
        elif verb == "RNTO":
            self.reply("250 Renamed")
        elif verb == "SIZE":
            target = self.path(argument)
            if target is not None and os.path.isfile(self.local(target)):
                self.reply("213 %d" % os.path.getsize(self.local(target)))
            else:
                self.reply("550 No such file")
        elif verb == "QUIT":
            self.reply("221 Bye")
            return False
        else:
            self.reply("502 Not implemented")
        return True

    def store(self, argument):
        target = self.path(argument)
        if target is None or self.port is None:
            self.reply("553 Not allowed")
            return True
        if self.case == "hang-accept":
            self.reply("150 Opening data connection")
            self.wait_for_close()
            return False
        data = socket.create_connection(self.port, timeout=120)
        self.reply("150 Opening data connection")
        if self.case == "stall":
            # Takes nothing more once the buffers are full, and never answers.
            self.wait_for_close()
            data.close()
            return False
        pusher = None
        pushed = [0]
        if self.case == "pushback":
            def push():
                block = b"\xa5" * 65536
                try:
                    while pushed[0] < ARGS.pushback:
                        data.sendall(block)
                        pushed[0] += len(block)
                except OSError:
                    pass
            pusher = threading.Thread(target=push, daemon=True)
            pusher.start()
        received = 0
        with open(self.local(target), "wb") as out:
            while True:
                try:
                    chunk = data.recv(65536)
                except OSError:
                    break
                if not chunk:
                    break
                out.write(chunk)
                received += len(chunk)
        if pusher:
            pusher.join()
            record("PUSHED %d" % pushed[0])
        data.close()
        record("DATA %d" % received)
        if self.case == "hang-final":
            self.wait_for_close()
            return False
        if self.case == "mark110":
            self.send("110 MARK %d = %d\r\n" % (received, received))
        self.reply("226 Transfer complete")
        return True


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--record", required=True)
    parser.add_argument("--case", default="normal")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--pushback", type=int, default=1 << 30)
    ARGS = parser.parse_args()
    if ARGS.case == "full-backlog":
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        # One connection waits in the backlog; the kernel drops the SYNs after it.
        waiting = socket.create_connection(listener.getsockname())
        print("PORT %d" % listener.getsockname()[1], flush=True)
        while waiting:
            time.sleep(60)
        return 0
    server = Server(("127.0.0.1", 0), Session)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
