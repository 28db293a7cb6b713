"""A headless LibreOffice with the built aquaprop.oxt installed into a throwaway profile, for the
tests of the Calc add-in; and the package of this source tree, to call the library directly.

Environment: AQUAPROP_OXT (the extension to test, required), AQUAPROP_LIBRARY (the library the
test process calls directly; the office runs without it, so it loads the copy inside the
extension), AQUAPROP_LO_DIR (the LibreOffice installation, default /usr/lib/libreoffice).
"""
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

import pytest

TREE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(TREE / "bindings" / "python"))
sys.path.insert(0, str(TREE / "tools"))

import uno  # noqa: E402
import unohelper  # noqa: E402
from com.sun.star.beans import PropertyValue  # noqa: E402
from com.sun.star.task import XInteractionHandler  # noqa: E402
from com.sun.star.ucb import XCommandEnvironment, XProgressHandler  # noqa: E402

LO_DIR = Path(os.environ.get("AQUAPROP_LO_DIR", "/usr/lib/libreoffice"))
START_TIMEOUT = 60.0  # s: a cold office start with a new profile takes 1-3 s here
EXTENSION_ID = "org.aquaprop.calc"


def props(**values):
    out = []
    for name, value in values.items():
        p = PropertyValue()
        p.Name, p.Value = name, value
        out.append(p)
    return tuple(out)


class _Approve(unohelper.Base, XCommandEnvironment, XInteractionHandler, XProgressHandler):
    """Command environment of the extension manager: approves the install, shows no progress."""

    def getInteractionHandler(self):
        return self

    def getProgressHandler(self):
        return self

    def handle(self, request):
        approve = uno.getTypeByName("com.sun.star.task.XInteractionApprove")
        for c in request.getContinuations():
            if c.queryInterface(approve):
                c.select()

    def push(self, status):
        pass

    def update(self, status):
        pass

    def pop(self):
        pass


class Office:
    """soffice --headless on a pipe of its own, with the profile at profile_dir."""

    count = 0  # offices started by this process, for the pipe names

    def __init__(self, profile_dir):
        self.profile_url = uno.systemPathToFileUrl(str(profile_dir))
        Office.count += 1
        self.pipe = f"aquaprop_calc_test_{os.getpid()}_{Office.count}"
        self.env = {k: v for k, v in os.environ.items() if k != "AQUAPROP_LIBRARY"}
        self.process = None
        self.ctx = None

    def start(self):
        self.process = subprocess.Popen(
            [str(LO_DIR / "program" / "soffice"), "--headless", "--invisible", "--nologo", "--norestore",
             "--nodefault", "--nolockcheck", f"-env:UserInstallation={self.profile_url}",
             f"--accept=pipe,name={self.pipe};urp;"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True)  # soffice runs soffice.bin as its child: one group to end
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + START_TIMEOUT
        while True:
            try:
                self.ctx = resolver.resolve(f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except Exception:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    pytest.fail(f"LibreOffice did not start (exit status {self.process.returncode})")
                time.sleep(0.05)
        self.smgr = self.ctx.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.ctx)

    def stop(self):
        if self.process is None:
            return
        if self.process.poll() is None and self.ctx is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass  # the bridge goes down with the office; the wait below tells
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)  # what is left of this office's group
        except ProcessLookupError:
            pass
        self.process.wait()
        self.process = self.ctx = None

    def install(self, oxt):
        manager = self.ctx.getValueByName("/singletons/com.sun.star.deployment.ExtensionManager")
        manager.addExtension(uno.systemPathToFileUrl(str(oxt)), (), "user", manager.createAbortChannel(), _Approve())

    def new_document(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, props(Hidden=True))

    def load(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(str(path)), "_blank", 0,
                                                 props(Hidden=True))

    def store(self, doc, path, filter_name):
        doc.storeToURL(uno.systemPathToFileUrl(str(path)), props(FilterName=filter_name, Overwrite=True))


@pytest.fixture(scope="session")
def office(tmp_path_factory):
    oxt = os.environ.get("AQUAPROP_OXT")
    if not oxt or not Path(oxt).is_file():
        pytest.fail("set AQUAPROP_OXT to the built aquaprop.oxt (make oxt)")
    t0 = time.monotonic()
    o = Office(tmp_path_factory.mktemp("profile"))
    o.start()
    o.install(oxt)
    # The add-in's type library and component are read at start: restart once after installing.
    o.stop()
    o.start()
    o.start_seconds = time.monotonic() - t0
    yield o
    o.stop()


@pytest.fixture(scope="session")
def aquaprop():
    import aquaprop as package
    return package


@pytest.fixture
def sheet(office):
    doc = office.new_document()
    yield doc, doc.Sheets.getByIndex(0)
    doc.close(True)

