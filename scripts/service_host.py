"""The service as an installation runs it, for the reliability scripts: fresh demo databases
in a temporary folder, extension-host, TavrinsrvRESTDLL.so and the templates copied beside a
database.txt naming them, served on a free loopback port under Turkish regional settings.
BUILD names the build (build/ by default)."""
import os, shutil, signal, socket, subprocess, sys, tempfile, time

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(os.environ.get("BUILD", os.path.join(TOP, "build")), "bin")


def free_port():
    """A port free on both families: the host listens dual-stack."""
    with socket.socket(socket.AF_INET6) as s:
        s.bind(("::", 0))
        return s.getsockname()[1]


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def isql(database, sql):
    """The rows isql-fb prints for sql, each split into its words."""
    out = subprocess.run(["isql-fb", "-q", "-user", "SYSDBA", "-password", "pinecrest", database],
                         input=sql, capture_output=True, text=True, check=True).stdout
    return [l.split() for l in out.splitlines() if l.strip() and not set(l.strip()) <= set("= ")][1:]


class ServiceHost:
    """Use as a context manager; `setup_sql` runs on the main database before the host starts
    (isql-fb opens the file in process, so nothing else may hold it then)."""

    def __init__(self, prefix, setup_sql=None):
        self.work = tempfile.mkdtemp(prefix=prefix)
        self.main_db = os.path.join(self.work, "main.fdb")
        self.settings_db = os.path.join(self.work, "settings.fdb")
        self.setup_sql = setup_sql
        self.process = None
        self.port = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self.process is not None:
            if self.process.poll() is not None:  # it ended by itself: say how
                print(f"extension-host ended with {self.process.returncode}:\n{self.host_log()}",
                      file=sys.stderr)
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def start(self):
        subprocess.run([os.path.join(TOP, "db/create-databases"), self.work, "--demo"], check=True,
                       stdout=subprocess.DEVNULL)
        if self.setup_sql:
            subprocess.run(["isql-fb", "-bail", "-q", "-user", "SYSDBA", "-password", "pinecrest",
                            self.main_db], input=self.setup_sql, text=True, check=True,
                           stdout=subprocess.DEVNULL)
        bindir = os.path.join(self.work, "bin")
        os.mkdir(bindir)
        for name in ["extension-host", "TavrinsrvRESTDLL.so", "mutfakfisi.fr3", "adisyonfisi.fr3"]:
            shutil.copy2(os.path.join(BIN, name), bindir)
        with open(os.path.join(bindir, "database.txt"), "w") as f:
            f.write(f"{self.main_db}\n{self.settings_db}\n")
        # A port found free may be taken before the host binds it: then another.
        for _ in range(3):
            if self.serve(bindir):
                return
        raise RuntimeError(f"extension-host did not start:\n{self.host_log()}")

    def serve(self, bindir):
        """Starts the host on a free port; False when it ended without listening."""
        self.port = free_port()
        with open(os.path.join(self.work, "host.log"), "w") as log:
            self.process = subprocess.Popen(
                [os.path.join(bindir, "extension-host"), str(self.port),
                 os.path.join(bindir, "TavrinsrvRESTDLL.so")], stdout=log,
                stderr=subprocess.STDOUT, env=dict(os.environ, LC_ALL="tr_TR.UTF-8"))
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                return True
            except OSError:
                if self.process.poll() is not None:
                    self.process = None
                    return False
                time.sleep(0.1)
        raise RuntimeError(f"extension-host listened on no port within 30 s:\n{self.host_log()}")

    def host_log(self):
        with open(os.path.join(self.work, "host.log"), encoding="utf-8", errors="replace") as f:
            return f.read()[-2000:]

    @property
    def pid(self):
        return self.process.pid

    def stop(self):
        """Ends the host as an operator does, so the databases may be opened after."""
        self.process.send_signal(signal.SIGINT)
        self.process.wait(30)
        self.process = None
