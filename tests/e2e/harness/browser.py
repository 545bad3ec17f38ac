"""The page in a real browser: headless Chromium driven through chromedriver (WebDriver), with the page served
from this machine alone (127.0.0.1). Input goes in as the browser's own key and mouse events; what the page
shows is read from the browser's screenshots."""
import base64
import functools
import http.server
import json
import os
import socket
import subprocess
import threading
import urllib.error
import urllib.request

from .waiting import eventually
from .xserver import Screenshot

CHROMIUM = "/usr/bin/chromium-headless-shell"

# xdotool's key names, as the scenarios write them, in WebDriver's code points.
KEYS = {"Left": "\ue012", "Up": "\ue013", "Right": "\ue014", "Down": "\ue015", "Prior": "\ue00e",
        "Next": "\ue00f", "Home": "\ue011", "End": "\ue010", "Tab": "\ue004", "Return": "\ue007",
        "space": " ", "BackSpace": "\ue003", "Delete": "\ue017", "Escape": "\ue00c"}
MODIFIERS = {"ctrl": "\ue009", "shift": "\ue008", "alt": "\ue00a"}


class _QuietFiles(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *_):
        pass


class PageServer:
    """A folder served over HTTP on 127.0.0.1, at a port the system chose, until `close`."""

    def __init__(self, folder):
        self._server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(_QuietFiles, directory=folder))
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def close(self):
        self._server.shutdown()
        self._server.server_close()


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Browser:
    """One Chromium session of the given window size and language; `close` ends it (chromedriver, which
    started it, ends with the processes)."""

    def __init__(self, processes, width=1024, height=768, language="ru"):
        self.processes = processes
        self._clipboard = None
        port = _free_port()
        processes.start(["chromedriver", f"--port={port}"], log="chromedriver.log")
        self._base = f"http://127.0.0.1:{port}"
        eventually(self._ready, what="chromedriver to answer", seconds=30)
        # chromedriver talks to it through a pipe: a machine may have no name "localhost" (a minimal root has
        # no /etc/hosts), by which it reaches a debugging port.
        arguments = ["--headless", "--remote-debugging-pipe", f"--window-size={width},{height}", f"--lang={language}",
                     "--hide-scrollbars", "--force-device-scale-factor=1"]
        # Chromium runs as root only without its sandbox; the page it opens is our own, from this machine.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        options = {"binary": CHROMIUM, "args": arguments, "prefs": {"intl.accept_languages": language}}
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "goog:chromeOptions": options, "goog:loggingPrefs": {"browser": "ALL"}}}})
        self._session = f"/session/{answer['sessionId']}"
        # The language the page reads (navigator.language, and Intl's): headless Chromium takes it from no
        # command line option.
        agent = self.cdp("Browser.getVersion")["userAgent"]
        self.cdp("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage=language)
        self.cdp("Emulation.setLocaleOverride", locale=language)

    def _ready(self):
        try:
            return self._call("GET", "/status")["ready"]
        except (OSError, urllib.error.URLError):
            return False

    def _call(self, method, path, body=None):
        request = urllib.request.Request(self._base + path, method=method,
                                         data=None if body is None else json.dumps(body).encode(),
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.load(response)["value"]
        except urllib.error.HTTPError as error:
            raise AssertionError(f"chromedriver refused {method} {path}: {error.read().decode()}") from None

    def close(self):
        if self._session:
            self._call("DELETE", self._session)
            self._session = None

    def cdp(self, command, **parameters):
        """A command of the DevTools protocol, in the page's target."""
        return self._call("POST", self._session + "/goog/cdp/execute", {"cmd": command, "params": parameters})

    # --- the page ---

    def open(self, url):
        self._call("POST", self._session + "/url", {"url": url})

    def script(self, source, *arguments):
        """A script's value in the page: the body of a function of the arguments."""
        return self._call("POST", self._session + "/execute/sync", {"script": source, "args": list(arguments)})

    def console(self):
        """What the page wrote to its console since the last call, a line each."""
        return [entry["message"] for entry in self._call("POST", self._session + "/se/log", {"type": "browser"})]

    def screenshot(self):
        png = base64.b64decode(self._call("GET", self._session + "/screenshot"))
        raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                             timeout=30, check=True).stdout
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, capture_output=True,
                              timeout=30, check=True).stdout.split()
        return Screenshot(int(size[0]), int(size[1]), raw)

    # --- input, as the browser's own events ---

    def _actions(self, *sources):
        self._call("POST", self._session + "/actions", {"actions": list(sources)})

    def click(self, x, y):
        self._actions({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
            {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]})

    def keys(self, *names):
        """Keys by xdotool's names, "ctrl+a" for a chord, each pressed and let go in turn."""
        for name in names:
            parts = name.split("+")
            codes = [MODIFIERS[part] for part in parts[:-1]] + [KEYS.get(parts[-1], parts[-1])]
            strokes = ([{"type": "keyDown", "value": code} for code in codes] +
                       [{"type": "keyUp", "value": code} for code in reversed(codes)])
            self._actions({"type": "key", "id": "keyboard", "actions": strokes})
            if name == "ctrl+v" and self._clipboard is not None:
                self._paste(self._clipboard)

    def put_on_clipboard(self, text):
        """The text that Ctrl+V pastes from now on."""
        self._clipboard = text

    def _paste(self, text):
        # Headless Chromium pastes nothing on a Ctrl+V of its own. What a browser then does: a paste event
        # carrying its clipboard's text at the focused element, and unless that is cancelled, the text put
        # into the element, an input event "insertFromPaste" (Qt 6.8 reads that in its hidden text field).
        self.script("""const target = document.activeElement || document.body;
            const data = new DataTransfer();
            data.setData("text/plain", arguments[0]);
            if (target.dispatchEvent(new ClipboardEvent("paste",
                    {clipboardData: data, bubbles: true, cancelable: true})))
                target.dispatchEvent(new InputEvent("input", {inputType: "insertFromPaste", bubbles: true}));
            """, text)

    def type(self, text):
        self._actions({"type": "key", "id": "keyboard", "actions": [
            stroke for character in text
            for stroke in ({"type": "keyDown", "value": character}, {"type": "keyUp", "value": character})]})
