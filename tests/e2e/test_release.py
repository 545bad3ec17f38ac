"""The release as a training centre's administrator deploys it, from the folder tools/release made: its sums
and their signature check; its apt repository, served by nginx on 127.0.0.1 and added with signed-by,
installs the program unattended in fresh Debian 12 and 13 roots, where the desktop entry's command brings up
the window; a newer version published is taken by apt-get upgrade, and apt-get purge leaves nothing of the
program; an arm64 root, its programs run by qemu-user, installs the arm64 package from the same repository
and brings up the window; a repository whose Release was altered after signing is refused, with nothing
installed.

The roots are made by mmdebstrap from this machine's apt sources and entered with chroot in a mount namespace
of their own, the arm64 one in a user namespace too, whose binfmt_misc hands its programs to qemu-user. This
needs root; the arm64 root is skipped in a chroot, where the kernel makes no user namespace."""
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import unittest

from harness import emulated, settings
from harness.processes import Processes
from harness.program import Program
from harness.waiting import eventually
from harness.xserver import XServer

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
NAME = "mostkran"
ENTRY = f"/usr/share/applications/ru.{NAME}.{NAME}.desktop"
KEYRING = f"/etc/apt/keyrings/{NAME}-archive-keyring.gpg"
SOURCES = f"/etc/apt/sources.list.d/{NAME}.sources"
TRUSTED = "'Trusted: yes'"
SUITES = ["bookworm", "trixie"]
# Enters the root given as $0 with the command after it: its /dev, its own /proc, this machine's X sockets.
ENTER = ('mount --rbind /dev "$0/dev" && mount -t proc proc "$0/proc" && mkdir -p "$0/tmp/.X11-unix" && '
         'mount --bind /tmp/.X11-unix "$0/tmp/.X11-unix" && exec chroot "$0" "$@"')


def say(where, *what):
    """A line of the transcript, between the scenarios' own."""
    print(f"\n  {where}: {' '.join(what)}", flush=True)


def apt_errors(said):
    return "; ".join(line for line in said.splitlines() if line.startswith(("E:", "W:")))


def readme_commands(server_address, signed):
    """The README's commands for a Debian PC, as written, for root (no sudo) and this server: the lines that
    set the repository up, and the install, upgrade and removal, by their comments."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as file:
        section = file.read().split("### Debian PCs", 1)[1]
    block = re.search(r"```sh\n(.*?)```", section, re.S).group(1).replace("\\\n", " ")
    commands = {"setup": []}
    for line in block.splitlines():
        command, _, comment = line.partition("   #")
        command = command.replace("sudo ", "").replace("SERVER", server_address).strip()
        if not signed:  # as the README says for an unsigned release, which has no key
            if "keyring.gpg /etc/apt/keyrings" in command:
                continue
            command = re.sub(r"'Signed-By: [^']*'", TRUSTED, command)
        if comment:
            commands[comment.strip()] = command
        else:
            commands["setup"].append(command)
    return commands


def host_suite():
    with open("/etc/os-release") as release:
        return re.search(r"^VERSION_CODENAME=(\w+)", release.read(), re.M).group(1)


def archive_entries(suite):
    """This machine's package archives as one-line entries (as tools/cross reads them), for the suite."""
    entries = subprocess.run(["bash", "-c", f"source {shlex.quote(SOURCE)}/tools/common.sh && archive_entries"],
                             capture_output=True, text=True, check=True).stdout
    return re.sub(rf"\b{host_suite()}\b", suite, entries)


class Release(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not settings.options.release:
            raise unittest.SkipTest("no release folder: name it with --release FOLDER")
        cls.folder = os.path.abspath(settings.options.release)
        cls.keyring = os.path.join(cls.folder, f"{NAME}-archive-keyring.gpg")
        cls.signed = os.path.exists(cls.keyring)
        cls.version = re.match(rf"{NAME}-(.+)$", os.path.basename(cls.folder)).group(1)

    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)

    def test_the_sums_and_their_signature_check(self):
        listed = self.processes.run_ok(["sha256sum", "--strict", "-c", "SHA256SUMS"], cwd=self.folder)
        for name in (f"{NAME}_{self.version}.dsc", f"{NAME}_{self.version}_amd64.deb",
                     f"{NAME}_{self.version}_i386.deb", f"{NAME}_{self.version}_arm64.deb",
                     f"{NAME}_{self.version}_armhf.deb", f"debug/{NAME}-dbgsym_{self.version}_arm64.deb",
                     f"{NAME}-{self.version}-win64.exe", f"{NAME}-{self.version}-win64.msi",
                     f"{NAME}-{self.version}-page.tar.gz"):
            with self.subTest(f"SHA256SUMS names {name}"):
                self.assertIn(f"{name}: OK", listed)
        if not self.signed:
            self.skipTest("an unsigned release: no signature to check")
        for signed, data in (("SHA256SUMS.asc", "SHA256SUMS"), ("apt/dists/stable/InRelease", None)):
            with self.subTest(f"gpgv with the release's key accepts {signed}"):
                self.processes.run_ok(["gpgv", "--keyring", self.keyring, os.path.join(self.folder, signed),
                                       *([os.path.join(self.folder, data)] if data else [])])

    def test_installs_upgrades_and_purges_on_this_debian_and_the_next(self):
        newer = self.newer_version()
        # Built on Debian 12, the packages need nothing newer: Debian 13 takes them too.
        for suite in SUITES[SUITES.index(host_suite()):]:
            with self.subTest(suite=suite):
                root = Root(self.processes, suite, ["amd64"])
                server = Server(self.processes, self.folder, suite)
                commands = self.add_repository(root, server)
                if self.signed:
                    with self.subTest("a Release altered after signing is refused, nothing installed"):
                        server.alter_release()
                        try:
                            refused = root.run(["sh", "-c", commands["install"]])
                        finally:
                            server.restore_release()
                        self.assertNotEqual(refused.returncode, 0, refused.stdout)
                        # As gpgv (Debian 12) and sqv (Debian 13) say it.
                        self.assertRegex(refused.stdout + refused.stderr, "BADSIG|Message has been manipulated")
                        self.assertEqual(root.installed(NAME), None)
                        say(suite, "the altered Release refused:", apt_errors(refused.stdout + refused.stderr))
                root.run_ok(["sh", "-c", commands["install"]])
                self.assertEqual(root.installed(NAME), self.version)
                say(suite, f"installed {self.version} by the README's line")
                files = root.run_ok(["dpkg-query", "-L", NAME]).split()
                with self.subTest("the desktop entry's command brings up the window"):
                    root.start_from_desktop_entry()
                    say(suite, "the desktop entry's Exec brought up the window")

                server.publish(self.newer_package(newer))
                upgraded = root.run_ok(["sh", "-c", commands["a newer version"]])
                self.assertEqual(root.installed(NAME), newer, upgraded)
                say(suite, f"apt-get upgrade took {newer}:", re.search(r"^Unpacking .*$", upgraded, re.M).group(0))

                root.run_ok(["sh", "-c", commands["remove"]])
                with self.subTest("purged, nothing of the program is left"):
                    self.assertEqual(root.installed(NAME), None)
                    left = [path for path in files if path != "/." and root.exists(path)
                            and not os.path.isdir(root.path(path))]
                    self.assertEqual(left, [])
                    # But what names the repository, and apt's own lists and downloads, which apt-get clean empties.
                    found = root.run_ok(["find", "/", "-xdev", "-name", f"*{NAME}*", "-not", "-path",
                                         "/var/lib/apt/lists/*", "-not", "-path", "/var/cache/apt/archives/*",
                                         "-not", "-path", SOURCES, "-not", "-path", KEYRING,
                                         "-not", "-path", f"/root/{NAME}-archive-keyring.gpg"]).split()
                    self.assertEqual(found, [])
                    say(suite, f"purged: none of the package's {len(files)} paths left, no path names {NAME}")

    def test_an_arm64_root_installs_and_runs_the_arm64_package(self):
        unavailable = emulated.available("arm64")
        if unavailable:
            self.skipTest(f"no arm64 root: {unavailable}")
        root = EmulatedRoot(self.processes, host_suite(), "arm64")
        server = Server(self.processes, self.folder, "arm64")
        root.run_ok(["sh", "-c", self.add_repository(root, server)["install"]])
        self.assertEqual(root.run_ok(["dpkg-query", "-W", "-f", "${Architecture} ${Version}", NAME]),
                         f"arm64 {self.version}")
        with self.subTest("the desktop entry's command brings up the window"):
            root.start_from_desktop_entry()
        say("arm64", f"installed {self.version} for arm64 and its window came up under qemu-user")

    def add_repository(self, root, server):
        """The repository added to the root by the README's lines, the key copied where they take it from;
        the README's other commands, by their comments."""
        commands = readme_commands(server.address, self.signed)
        if self.signed:
            shutil.copy(self.keyring, root.path("/root"))
        for command in commands["setup"]:
            root.run_ok(["sh", "-c", f"cd /root && {command}"])
        return commands

    def newer_version(self):
        """The next patch release of this version's numbers: 1.0.0 and 1.0.0+local1 are followed by 1.0.1."""
        major, minor, patch = re.match(r"(\d+)\.(\d+)\.(\d+)", self.version).groups()
        return f"{major}.{minor}.{int(patch) + 1}"

    def newer_package(self, newer):
        """The released amd64 package as the newer version would be, but for its version: what the release
        of that version would publish for the upgrade to take."""
        unpacked = self.processes.path(f"newer-{newer}-{len(os.listdir(self.processes.work))}")
        self.processes.run_ok(["dpkg-deb", "-R", os.path.join(self.folder, f"{NAME}_{self.version}_amd64.deb"),
                               unpacked])
        control = os.path.join(unpacked, "DEBIAN", "control")
        with open(control, encoding="utf-8") as file:
            text = re.sub(r"^Version: .*$", f"Version: {newer}", file.read(), flags=re.M)
        with open(control, "w", encoding="utf-8") as file:
            file.write(text)
        package = os.path.join(unpacked + ".deb")
        self.processes.run_ok(["dpkg-deb", "--root-owner-group", "--build", unpacked, package])
        return package


class Server:
    """A copy of the release's repository, served by nginx on 127.0.0.1, and published to as reprepro does."""

    def __init__(self, processes, folder, name):
        self.processes = processes
        self.site = processes.path(f"site-{name}")
        shutil.copytree(os.path.join(folder, "apt"), os.path.join(self.site, "apt"))
        shutil.copytree(os.path.join(folder, "reprepro"), os.path.join(self.site, "reprepro"))
        self.release = os.path.join(self.site, "apt", "dists", "stable", "InRelease")
        with socket.socket() as probe:  # a port free now; nginx fails at once if another takes it first
            probe.bind(("127.0.0.1", 0))
            self.port = probe.getsockname()[1]
        config = processes.path(f"nginx-{name}.conf")
        logs = processes.path(f"nginx-{name}")
        os.makedirs(logs)
        with open(config, "w") as file:
            file.write(f"""daemon off; master_process off; pid {logs}/nginx.pid; error_log {logs}/error.log;
events {{}}
http {{
    include /etc/nginx/mime.types;
    access_log {logs}/access.log;
    client_body_temp_path {logs}; proxy_temp_path {logs}; fastcgi_temp_path {logs};
    uwsgi_temp_path {logs}; scgi_temp_path {logs};
    server {{ listen 127.0.0.1:{self.port}; root {self.site}/apt; }}
}}
""")
        self.process = processes.start(["nginx", "-p", logs, "-e", f"{logs}/error.log", "-c", config],
                                       log=f"nginx-{name}.log")
        self.address = f"127.0.0.1:{self.port}"

        def answers():
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return True
            except OSError:
                return self.process.poll() is not None
        eventually(answers, what="nginx to answer")
        if self.process.poll() is not None:
            raise AssertionError("nginx ended: " + processes.log(f"nginx-{name}.log") +
                                 processes.log(f"nginx-{name}/error.log"))

    def alter_release(self):
        """The signed Release with one word changed, its indices' sums left true: what only the signature
        can tell from the one that was signed."""
        with open(self.release, encoding="utf-8") as file:
            self.original = file.read()
        altered = self.original.replace("\nLabel: mostkran\n", "\nLabel: mostkran, altered\n")
        assert altered != self.original, "no Label in the Release to alter"
        with open(self.release, "w", encoding="utf-8") as file:
            file.write(altered)

    def restore_release(self):
        with open(self.release, "w", encoding="utf-8") as file:
            file.write(self.original)

    def publish(self, package):
        self.processes.run_ok(["reprepro", "--basedir", os.path.join(self.site, "reprepro"),
                               "--outdir", os.path.join(self.site, "apt"), "includedeb", "stable", package])


def sources_file(processes, suite):
    sources = processes.path(f"sources-{suite}.list")
    with open(sources, "w") as file:
        file.write(archive_entries(suite))
    return sources


class Root:
    """A fresh minimal Debian root with apt, of the suite, that knows the architectures."""

    def __init__(self, processes, suite, architectures):
        self.processes = processes
        self.folder = processes.path(f"root-{suite}-{'-'.join(architectures)}")
        processes.run_ok(["mmdebstrap", "--quiet", "--mode=root", "--variant=apt",
                          f"--architectures={','.join(architectures)}", suite, self.folder,
                          sources_file(processes, suite)], timeout=900)

    def path(self, inside):
        return os.path.join(self.folder, inside.lstrip("/"))

    def exists(self, inside):
        return os.path.lexists(self.path(inside))

    def environment(self):
        return ["env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "HOME=/root", "LANG=C.UTF-8",
                "DEBIAN_FRONTEND=noninteractive", *([f"DISPLAY={self.display}"] if self.display else [])]

    def command(self, argv):
        """argv in the root, with its /dev, its own /proc and this machine's X sockets, in a mount namespace
        of its own: nothing stays mounted when it ends."""
        return ["unshare", "--mount", "--fork", "--kill-child", "sh", "-c", ENTER, self.folder, *self.environment(),
                *argv]

    display = None

    def run(self, argv):
        return self.processes.run(self.command(argv), timeout=900)

    def run_ok(self, argv):
        return self.processes.run_ok(self.command(argv), timeout=900)

    def installed(self, package):
        """The version of the package that dpkg has installed, or None."""
        shown = self.run(["dpkg-query", "-W", "-f", "${db:Status-Status} ${Version}", package]).stdout.split()
        return shown[1] if shown[:1] == ["installed"] else None

    def start_from_desktop_entry(self):
        with open(self.path(ENTRY), encoding="utf-8") as file:
            command = re.search(r"^Exec=(.*)$", file.read(), re.M).group(1)
        argv = [part for part in shlex.split(command) if not re.fullmatch(r"%[fFuUick]", part)]
        x = XServer(self.processes)
        self.display = x.display
        Program(x, self.command(argv)).stop()
        self.display = None


class EmulatedRoot(Root):
    """A fresh minimal Debian root of another architecture, made by mmdebstrap and entered as the others,
    its programs run by qemu-user through a binfmt_misc handler of its own namespace (harness/emulated.py):
    nothing is registered for the machine."""

    def __init__(self, processes, suite, architecture):
        self.processes = processes
        self.architecture = architecture
        self.folder = processes.path(f"root-{suite}-{architecture}")
        processes.run_ok(self.emulated('exec mmdebstrap --quiet --mode=root --variant=apt --architectures="$0" '
                                       '"$1" "$2" "$3"', architecture, suite, self.folder,
                                       sources_file(processes, suite)), timeout=1800)

    def emulated(self, script, *arguments):
        return [sys.executable, os.path.join(SOURCE, "tests", "e2e", "harness", "emulated.py"), self.architecture,
                script, *arguments]

    def command(self, argv):
        return self.emulated(ENTER, self.folder, *self.environment(), *argv)
