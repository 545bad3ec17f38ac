"""The packages signed with a certificate given, as a packager with a code-signing certificate signs them: a
throw-away self-signed one made with openssl here. Every signature is checked with osslsigncode: the
installer's, the package's and its custom action's, and once installed under Wine, the program's, its DLLs'
and the uninstaller's. Signed again, the files are the same bytes (the signing time is the build's) and the
package has the same codes, those of the unsigned package: signed, it is the same product, which it removes.
Countersigned by a timestamp server (a throw-away one here, openssl's), the files differ in their signatures
alone."""
import filecmp
import glob
import http.server
import os
import re
import shutil
import subprocess
import threading
import unittest

from harness import msi, settings
from harness.processes import Processes

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class SignedPackages(unittest.TestCase):
    def setUp(self):
        self.processes = Processes()
        self.addCleanup(self.processes.close)

    def verified(self, file, certificate):
        said = self.processes.run(["osslsigncode", "verify", "-CAfile", certificate, "-in", file], timeout=120)
        return said.returncode == 0 and "Signature verification: ok" in said.stdout + said.stderr

    def throw_away_certificate(self, name, usage):
        key, certificate = (os.path.join(self.processes.work, name + suffix) for suffix in (".key", ".pem"))
        self.processes.run_ok(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                               "-out", certificate, "-days", "2", "-subj", f"/CN=mostkran test {name}",
                               "-addext", "extendedKeyUsage=" + usage])
        return key, certificate

    def throw_away_signer(self, password):
        """A code-signing certificate in a PKCS#12 file: the file and the certificate."""
        key, certificate = self.throw_away_certificate("signer", "codeSigning")
        pfx = os.path.join(self.processes.work, "signer.pfx")
        self.processes.run_ok(["openssl", "pkcs12", "-export", "-inkey", key, "-in", certificate, "-out", pfx,
                               "-passout", "pass:" + password])
        return pfx, certificate

    def timestamp_server(self):
        """A timestamp server on 127.0.0.1 (RFC 3161, openssl ts), for this test alone: its URL and its
        certificate."""
        key, certificate = self.throw_away_certificate("tsa", "critical,timeStamping")
        work = self.processes.work
        with open(os.path.join(work, "tsa-serial"), "w") as serial:
            serial.write("01\n")
        config = os.path.join(work, "tsa.cnf")
        with open(config, "w") as settings_file:
            settings_file.write(f"""[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = {work}/tsa-serial
signer_cert = {certificate}
signer_key = {key}
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
""")

        class Answer(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                query, reply = os.path.join(work, "tsa-query"), os.path.join(work, "tsa-reply")
                with open(query, "wb") as file:
                    file.write(self.rfile.read(int(self.headers["Content-Length"])))
                subprocess.run(["openssl", "ts", "-reply", "-config", config, "-queryfile", query, "-out", reply],
                               check=True, capture_output=True, timeout=60)
                with open(reply, "rb") as file:
                    answer = file.read()
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(answer)))
                self.end_headers()
                self.wfile.write(answer)

            def log_message(self, *_):
                pass

        server = http.server.HTTPServer(("127.0.0.1", 0), Answer)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return f"http://127.0.0.1:{server.server_port}", certificate

    def test_countersigned_files_differ_in_their_signatures_alone(self):
        pfx, certificate = self.throw_away_signer("throw-away")
        url, tsa_certificate = self.timestamp_server()
        built = os.path.join(settings.options.build_dir, "mostkran.exe")
        signed, set_aside = [], []
        for index in range(2):
            copy = os.path.join(self.processes.work, f"countersigned-{index}.exe")
            shutil.copyfile(built, copy)
            self.processes.run_ok(["bash", os.path.join(SOURCE, "packaging", "windows", "sign"), copy],
                                  extra_environment={"MOSTKRAN_SIGN_PFX": pfx, "MOSTKRAN_SIGN_PASSWORD": "throw-away",
                                                     "MOSTKRAN_SIGN_TIMESTAMP": url,
                                                     "SOURCE_DATE_EPOCH": "1767225600"})
            said = self.processes.run(["osslsigncode", "verify", "-CAfile", certificate, "-TSA-CAfile",
                                       tsa_certificate, "-in", copy], timeout=120)
            self.assertIn("Timestamp Server Signature verification: ok", said.stdout + said.stderr)
            self.assertEqual(said.returncode, 0, said.stdout + said.stderr)
            signed.append(copy)
            set_aside.append(copy + ".bare")
            self.processes.run_ok(["osslsigncode", "remove-signature", "-in", copy, "-out", set_aside[-1]])
        self.assertFalse(filecmp.cmp(*signed, shallow=False), "two countersignatures alike")
        self.assertTrue(filecmp.cmp(*set_aside, shallow=False), "countersigned files differ beyond their signatures")

    def test_every_shipped_file_is_signed(self):
        work = self.processes.work
        password = "a throw-away password"
        pfx, certificate = self.throw_away_signer(password)
        out = os.path.join(work, "signed")
        said = self.processes.run_ok(["cpack", "-B", out], cwd=settings.options.build_dir,
                                     extra_environment={"MOSTKRAN_SIGN_PFX": pfx, "MOSTKRAN_SIGN_PASSWORD": password})
        self.assertNotIn(password, said, "the password in cpack's output")
        installer, = glob.glob(os.path.join(out, "*-win64.exe"))
        package, = glob.glob(os.path.join(out, "*-win64.msi"))
        with self.subTest("signed again, the same files and codes"):
            again = os.path.join(work, "signed-again")
            self.processes.run_ok(["cpack", "-B", again], cwd=settings.options.build_dir,
                                  extra_environment={"MOSTKRAN_SIGN_PFX": pfx, "MOSTKRAN_SIGN_PASSWORD": password})
            carried, carried_again = (glob.glob(os.path.join(build, "_CPack_Packages", "win64", "NSIS",
                                                             "mostkran-*-win64"))[0] for build in (out, again))
            differing = [os.path.relpath(os.path.join(top, name), carried)
                         for top, _, names in os.walk(carried) for name in names
                         if not filecmp.cmp(os.path.join(top, name),
                                            os.path.join(carried_again, os.path.relpath(top, carried), name),
                                            shallow=False)]
            self.assertEqual(differing, [], "files the installer carries that differ")
            package_again, = glob.glob(os.path.join(again, "*-win64.msi"))
            self.assertEqual(msi.codes(self.processes, package_again), msi.codes(self.processes, package))
        unsigned_package, = glob.glob(os.path.join(settings.options.build_dir, "*-win64.msi"))
        with self.subTest("the product and package codes of the unsigned package"):
            self.assertEqual(msi.codes(self.processes, package), msi.codes(self.processes, unsigned_package))
        running_check = os.path.join(work, "running_check.dll")
        with open(running_check, "wb") as dll:
            subprocess.run(["msiinfo", "extract", package, "Binary.RunningCheck"], stdout=dll, check=True, timeout=60)
        for file in (installer, package, running_check):
            with self.subTest(os.path.basename(file)):
                self.assertTrue(self.verified(file, certificate))

        prefix = os.path.join(work, "prefix")
        self.processes.use_wine(prefix)
        folder = os.path.join(prefix, "drive_c", "Program Files", "mostkran")

        def shipped():
            return [os.path.join(top, name) for top, _, names in os.walk(folder) for name in names
                    if re.search(r"\.(exe|dll)$", name, re.I)]

        def unsigned():
            return [os.path.relpath(f, folder) for f in shipped() if not self.verified(f, certificate)]

        def installed(*argv):
            self.processes.run_ok(["wine", *argv])
            self.processes.run(["wineserver", "-w"], timeout=120)

        def entries():
            said = self.processes.run(["wine", "reg", "query", UNINSTALL, "/s"]).stdout
            return [key for key in re.split(r"^(?=HKEY_)", said, flags=re.M) if "The mostkran authors" in key]

        with self.subTest("the signed package over the unsigned one of its content: the same product"):
            installed("msiexec", "/i", unsigned_package, "/qn")
            installed("msiexec", "/i", package, "/qn")
            self.assertEqual(len(entries()), 1, "entries in Windows' list:\n" + "".join(entries()))
            installed("msiexec", "/x", package, "/qn")
            self.assertEqual(entries(), [], "entries left after the signed package removed the product")
        with self.subTest("the signed package's files"):
            installed("msiexec", "/i", package, "/qn")
            self.assertEqual(unsigned(), [], "installed files without a good signature")
            installed("msiexec", "/x", package, "/qn")

        installed(installer, "/S")
        self.assertIn(os.path.join(folder, "Uninstall.exe"), shipped())
        self.assertEqual(unsigned(), [], "installed files without a good signature")
