"""The feed under attack, on loopback: each attack of a table runs against the real program
while a client on another address loads /overlay, /api/state and a live WebSocket, which
must all come within 12 s. The floods must not make the program hoard memory; wrong PINs
from many addresses are judged at most up to the total allowance, while a remote paired
before goes on working; foreign Origin and Host headers are refused while the feed's own
pages and curl keep working. Every attacker uses addresses of 127.0.0.0/8 of its own."""

import base64
import json
import os
import resource
import socket
import struct
import subprocess
import threading
import time

import harness

PIN = "482915"
SETTINGS = "[Prenos]\r\nPin=%s\r\n" % PIN
LEGIT_WITHIN_S = 12.0
FLOOD_S = 20.0
FLOOD_RSS_GROWTH_KB = 30 * 1024
# What the feed promises in docs/feed.md.
WEBSOCKETS_PER_ADDRESS = 12
WRONG_PINS_JUDGED_IN_ALL = 20

TCP_ESTABLISHED = 1


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


def connect(port, source, timeout=5.0):
    s = socket.socket()
    s.settimeout(timeout)
    try:
        s.bind((source, 0))
        s.connect(("127.0.0.1", port))
    except OSError:
        s.close()
        raise
    return s


def established(s):
    """Whether the program still holds the connection (it was neither reset nor closed)."""
    try:
        return s.getsockopt(socket.IPPROTO_TCP, socket.TCP_INFO, 1)[0] == TCP_ESTABLISHED
    except OSError:
        return False


def read_head(s, data=b""):
    while b"\r\n\r\n" not in data:
        chunk = s.recv(65536)
        if not chunk:
            raise ConnectionError("closed before the answer's head")
        data += chunk
    head, _, rest = data.partition(b"\r\n\r\n")
    return int(head.split(b" ", 2)[1]), head.decode("latin-1"), rest


def http(port, source, method, path, body=None, host=None, headers=(), timeout=5.0):
    """One request on a connection of its own; (status, body)."""
    lines = ["%s %s HTTP/1.1" % (method, path), "Host: %s" % (host or "127.0.0.1:%d" % port),
             "Connection: close"] + list(headers)
    payload = b""
    if body is not None:
        payload = json.dumps(body).encode()
        lines += ["Content-Type: application/json", "Content-Length: %d" % len(payload)]
    with connect(port, source, timeout) as s:
        s.sendall(("\r\n".join(lines) + "\r\n\r\n").encode() + payload)
        status, _, rest = read_head(s)
        while True:
            chunk = s.recv(65536)
            if not chunk:
                return status, rest
            rest += chunk


def ws_frame(opcode, payload):
    mask = os.urandom(4)
    length = len(payload)
    if length < 126:
        head = struct.pack("!BB", 0x80 | opcode, 0x80 | length)
    else:
        head = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, length)
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


class LiveSocket:
    """A WebSocket client of /api/live, as little of one as the attacks need."""

    def __init__(self, port, source, origin=None, host=None, timeout=5.0):
        self.sock = connect(port, source, timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        lines = ["GET /api/live HTTP/1.1", "Host: %s" % (host or "127.0.0.1:%d" % port),
                 "Upgrade: websocket", "Connection: Upgrade", "Sec-WebSocket-Key: " + key,
                 "Sec-WebSocket-Version: 13"] + (["Origin: " + origin] if origin else [])
        self.sock.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())
        self.status, _, self.buffer = read_head(self.sock)

    def send(self, opcode, payload):
        self.sock.sendall(ws_frame(opcode, payload))

    def message(self):
        """The next text message from the program, pongs and pings skipped."""
        while True:
            while len(self.buffer) < 2:
                self._fill()
            length = self.buffer[1] & 0x7F
            offset = 2
            if length == 126:
                self._need(4)
                length, offset = struct.unpack("!H", self.buffer[2:4])[0], 4
            elif length == 127:
                self._need(10)
                length, offset = struct.unpack("!Q", self.buffer[2:10])[0], 10
            self._need(offset + length)
            opcode = self.buffer[0] & 0x0F
            payload = self.buffer[offset:offset + length]
            self.buffer = self.buffer[offset + length:]
            if opcode == 0x8:
                raise ConnectionError("closed by the program: %r" % payload[:2])
            if opcode == 0x1:
                return json.loads(payload)

    def _need(self, size):
        while len(self.buffer) < size:
            self._fill()

    def _fill(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise ConnectionError("closed")
        self.buffer += chunk

    def close(self):
        self.sock.close()


def legit_client(port, source):
    """Seconds until a client on `source` has had the overlay, the state and a live message;
    it retries what fails, as a browser reloading would."""
    started = time.monotonic()
    last = None
    while time.monotonic() - started < LEGIT_WITHIN_S:
        try:
            status, body = http(port, source, "GET", "/overlay")
            assert status == 200 and b"<html" in body.lower(), status
            status, body = http(port, source, "GET", "/api/state")
            assert status == 200 and json.loads(body)["v"] == 1, status
            live = LiveSocket(port, source)
            try:
                assert live.status == 101, live.status
                assert "rev" in live.message()
            finally:
                live.close()
            return time.monotonic() - started
        except (OSError, AssertionError, ValueError) as error:
            last = error
            time.sleep(0.2)
    raise AssertionError("the client on %s got nothing within %.0f s: %r"
                         % (source, LEGIT_WITHIN_S, last))


class Attacker:
    """Keeps up to `count` connections from one address, replacing those the program drops
    as fast as it likes; what each connection does is `opening` once, then `trickle` every
    `every` seconds. Nothing the program sends is ever read."""

    def __init__(self, port, source, count, opening, trickle=None, every=1.0, websocket=False):
        self.port, self.source, self.count = port, source, count
        self.opening, self.trickle, self.every = opening, trickle, every
        self.websocket = websocket
        self.stop = threading.Event()
        self.connections = 0
        self.thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join(10)

    def _open(self):
        if self.websocket:
            live = LiveSocket(self.port, self.source, timeout=1.0)
            if live.status != 101:
                live.close()
                return None
            s = live.sock
        else:
            s = connect(self.port, self.source, timeout=1.0)
        s.setblocking(False)
        self.connections += 1
        self._send(s, self.opening)
        return s

    @staticmethod
    def _send(s, data):
        try:
            s.send(data)
        except OSError:
            pass  # a full buffer or a dropped connection: the next round tells

    def _run(self):
        held = []
        next_trickle = time.monotonic() + self.every
        while not self.stop.is_set():
            for s in [s for s in held if not established(s)]:
                s.close()
                held.remove(s)
            # At most this many new connections a round, so that the attack is a flood,
            # not a busy loop of this test's own.
            for _ in range(min(64, self.count - len(held))):
                try:
                    s = self._open()
                except (OSError, ValueError):
                    break
                if s is not None:
                    held.append(s)
            if self.trickle and time.monotonic() >= next_trickle:
                for s in held:
                    self._send(s, self.trickle)
                next_trickle += self.every
            self.stop.wait(0.1)
        for s in held:
            s.close()


def pipelined_hold(port):
    request = ("GET /overlay HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n\r\n" % port).encode()
    return Attacker(port, "127.0.1.1", 256, request * 200)


def slowloris(port):
    return Attacker(port, "127.0.2.1", 300, b"GET /overlay HTTP/1.1\r\nHo", trickle=b"X",
                    every=1.0)


def ping_flood(port):
    return Attacker(port, "127.0.3.1", WEBSOCKETS_PER_ADDRESS, ws_frame(0x9, b"p" * 125) * 200,
                    trickle=ws_frame(0x9, b"p" * 125) * 200, every=0.05, websocket=True)


def text_flood(port):
    return Attacker(port, "127.0.4.1", WEBSOCKETS_PER_ADDRESS, ws_frame(0x1, b"{}") * 500,
                    trickle=ws_frame(0x1, b"{}") * 500, every=0.05, websocket=True)


def websocket_hog(port):
    return Attacker(port, "127.0.5.1", 200, b"", websocket=True)


class Peak:
    """The program's highest resident memory while the block runs."""

    def __init__(self, pid):
        self.pid, self.highest = pid, rss_kb(pid)
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)

    def _run(self):
        while not self.stop.wait(0.2):
            self.highest = max(self.highest, rss_kb(self.pid))

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()


ATTACKS = [
    # name, attacker, how long it runs at the least, whether memory is watched
    ("256 connections pipelining 200 requests, never reading", pipelined_hold, 12.0, False),
    ("300 reconnecting slowloris drippers", slowloris, 12.0, False),
    ("ping flood, never reading", ping_flood, FLOOD_S, True),
    ("text flood of {}, never reading", text_flood, FLOOD_S, True),
    ("200 WebSockets from one address", websocket_hog, 6.0, False),
]


def test_legit_clients_get_in_during_every_attack():
    resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
    port = free_port()
    with harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True) as app:
        pid = app.process.pid
        legit_client(port, "127.0.9.1")
        before = rss_kb(pid)
        for index, (name, make, seconds, watch_memory) in enumerate(ATTACKS):
            started = time.monotonic()
            with Peak(pid) as peak, make(port) as attacker:
                time.sleep(2)  # the attack in full swing
                took = legit_client(port, "127.0.9.%d" % (index + 2))
                time.sleep(max(0.0, seconds - (time.monotonic() - started)))
                assert attacker.connections > 0, name
            grown = peak.highest - before
            print("%s: the other client in %.2f s, %d attacking connections, memory +%d KiB"
                  % (name, took, attacker.connections, grown), flush=True)
            if watch_memory:
                assert grown < FLOOD_RSS_GROWTH_KB, (name, grown)
            assert app.running(), name
        time.sleep(3)
        print("memory after the attacks: %+d KiB" % (rss_kb(pid) - before), flush=True)


def test_one_address_gets_a_share_of_the_websockets():
    port = free_port()
    with harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True):
        legit_client(port, "127.0.9.1")
        sockets, statuses = [], []
        try:
            for _ in range(30):
                live = LiveSocket(port, "127.0.5.1")
                statuses.append(live.status)
                if live.status == 101:
                    sockets.append(live)
                else:  # a refused one is closed, as a browser would
                    live.close()
            assert statuses.count(101) == WEBSOCKETS_PER_ADDRESS, statuses
            assert set(statuses) == {101, 503}, statuses
            legit_client(port, "127.0.9.2")
        finally:
            for live in sockets:
                live.close()


def curl(*args):
    return subprocess.run(["curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "--max-time", "10"]
                          + list(args), capture_output=True, text=True, timeout=20).stdout


def test_foreign_origin_and_host_are_refused_own_pages_and_curl_work():
    port = free_port()
    own = "http://127.0.0.1:%d" % port
    evil = "http://evil.example"
    action = {"action": "home-score+1", "pin": PIN}
    with harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True):
        legit_client(port, "127.0.9.1")
        src = "127.0.0.1"
        cases = [
            # request, status it must get
            (lambda: http(port, src, "GET", "/api/state", host="evil.example")[0], 421),
            (lambda: http(port, src, "GET", "/overlay", host="evil.example:%d" % port)[0], 421),
            (lambda: LiveSocket(port, src, host="evil.example:%d" % port).status, 421),
            (lambda: LiveSocket(port, src, origin=evil).status, 403),
            (lambda: LiveSocket(port, src, origin="null").status, 403),
            (lambda: http(port, src, "POST", "/api/action", action, headers=["Origin: " + evil])[0], 403),
            (lambda: http(port, src, "POST", "/api/pair", {"pin": PIN}, headers=["Origin: " + evil])[0], 403),
            (lambda: LiveSocket(port, src, origin=own).status, 101),
            (lambda: http(port, src, "GET", "/remote")[0], 200),
            (lambda: http(port, src, "GET", "/board", host="localhost:%d" % port)[0], 200),
            (lambda: http(port, src, "POST", "/api/action", action, headers=["Origin: " + own])[0], 200),
            (lambda: curl(own + "/overlay"), "200"),
            (lambda: curl("-H", "Content-Type: application/json", "-d", json.dumps(action),
                          own + "/api/action"), "200"),
        ]
        for number, (request, expected) in enumerate(cases):
            assert request() == expected, (number, expected)
        status, body = http(port, src, "GET", "/api/state")
        assert json.loads(body)["home"]["score"] == 2, body


def test_wrong_pins_from_many_addresses_are_judged_up_to_the_total():
    port = free_port()
    wrong = {"action": "home-score+1", "pin": "000000" if PIN != "000000" else "111111"}
    with harness.App(args=["--port", str(port)], ini=SETTINGS, feed=True):
        status, body = http(port, "127.0.8.1", "POST", "/api/pair", {"pin": PIN})
        assert status == 200, body
        token = json.loads(body)["token"]
        answers = []
        for a in range(50):
            source = "127.0.6.%d" % (a + 1)
            if a % 2:  # half of them over the live socket, as the remote page could
                live = LiveSocket(port, source)
                try:
                    live.message()
                    for _ in range(5):
                        live.send(0x1, json.dumps(wrong).encode())
                        answers.append(live.message()["status"])
                finally:
                    live.close()
            else:
                for _ in range(5):
                    answers.append(http(port, source, "POST", "/api/action", wrong)[0])
        judged = answers.count(403)
        assert 0 < judged <= WRONG_PINS_JUDGED_IN_ALL, answers
        assert set(answers) == {403, 429}, answers
        # Not even the right PIN is judged now; the remote paired before still acts.
        right = {"action": "home-score+1", "pin": PIN}
        assert http(port, "127.0.7.1", "POST", "/api/action", right)[0] == 429
        status, body = http(port, "127.0.8.1", "POST", "/api/action",
                            {"action": "home-score+1", "token": token})
        assert status == 200, body
        status, body = http(port, "127.0.0.1", "GET", "/api/state")
        assert json.loads(body)["home"]["score"] == 1, body


if __name__ == "__main__":
    harness.main([
        test_legit_clients_get_in_during_every_attack,
        test_one_address_gets_a_share_of_the_websockets,
        test_foreign_origin_and_host_are_refused_own_pages_and_curl_work,
        test_wrong_pins_from_many_addresses_are_judged_up_to_the_total,
    ])
