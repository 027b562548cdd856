#!/usr/bin/env python3
"""Serves the built page as a host should: compressed for a browser that takes
gzip (the wasm, the script and the packed data shrink by a third to two
thirds; the PNGs inside the data hardly do), with the types a browser wants
(application/wasm streams and compiles as it arrives), and no caching header
that would keep an old build: the service worker keeps the offline copy.

    scripts/serve_page.py DIR [--bind 127.0.0.1] [--port 8012] [--log FILE]

With --log, each response's path, status and body bytes are appended to FILE
(what a visit costs on the wire, the service worker's fetches included).

Only files under DIR are served (the standard handler's path rules); each is
compressed once per version of the file and kept in memory.
"""
import argparse
import datetime
import email.utils
import functools
import gzip
import io
import http.server
import os
import threading

COMPRESSED_TYPES = (".wasm", ".js", ".data", ".html", ".webmanifest", ".json", ".txt", ".css")


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }
    kept = {}  # path -> (mtime, size, gzipped bytes)
    kept_lock = threading.Lock()

    log_file = None

    def log_message(self, format, *args):
        pass

    def log_request(self, code="-", size="-"):
        if not self.log_file:
            return
        sent = getattr(self, "sent_bytes", None)
        if sent is None:
            path = self.translate_path(self.path)
            sent = os.path.getsize(path) if str(code) == "200" and os.path.isfile(path) else 0
        with open(self.log_file, "a") as f:
            f.write("%s %s %s\n" % (self.path, code, sent))

    def gzipped(self, path):
        st = os.stat(path)
        key = (st.st_mtime_ns, st.st_size)
        with self.kept_lock:
            hit = self.kept.get(path)
        if hit and hit[0] == key:
            return hit[1]
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        with self.kept_lock:
            self.kept[path] = (key, body)
        return body

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and os.path.isfile(os.path.join(path, "index.html")) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if (not accepts or not os.path.isfile(path) or not path.endswith(COMPRESSED_TYPES)
                or "Range" in self.headers):
            return super().send_head()
        # A browser checking its copy (a service worker's install, a reload)
        # gets "not modified" when the file is not newer than that copy, as
        # the standard handler answers for the files it sends whole.
        mtime = int(os.stat(path).st_mtime)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                seen = email.utils.parsedate_to_datetime(since)
            except (TypeError, ValueError, IndexError, OverflowError):
                seen = None
            if seen is not None and seen.tzinfo is None:
                seen = seen.replace(tzinfo=datetime.timezone.utc)
            if seen is not None and mtime <= seen.timestamp():
                self.sent_bytes = 0
                self.send_response(304)
                self.send_header("Last-Modified", self.date_time_string(mtime))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return None
        body = self.gzipped(path)
        self.sent_bytes = len(body)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(mtime))
        self.end_headers()
        return io.BytesIO(body)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("directory")
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8012)
    ap.add_argument("--log")
    a = ap.parse_args()
    PageHandler.log_file = a.log
    handler = functools.partial(PageHandler, directory=a.directory)
    http.server.ThreadingHTTPServer((a.bind, a.port), handler).serve_forever()


if __name__ == "__main__":
    main()
