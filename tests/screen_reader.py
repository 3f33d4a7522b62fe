#!/usr/bin/python3
"""What a screen reader receives from the trainer.

Runs the real program on the X server of xvfb-run, inside the D-Bus session of dbus-run-session,
with an accessibility bus of its own (at-spi-bus-launcher), and reads it as assistive technology
does, through libatspi (python3-pyatspi): the roles, names and states of the controls, the six
signals with what their aspects mean, the name and description events. It sets a route with the
options' own actions, as a screen reader user does, and checks after every step what a screen
reader then knows. Like a screen reader it keeps what it has read and updates it only from the
events (libatspi's cache), so a change sent without its event shows as a stale value.

    xvfb-run -a dbus-run-session -- /usr/bin/python3 tests/screen_reader.py build/debug/app/lumenar-trainer

Every wait has a deadline; a bridge that does not come up is a failure, not a skip.
"""
import os
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

try:
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, Gio, GLib
    import pyatspi  # libatspi connects at its first call, to the bus that main() starts first
    MISSING = None
except (ImportError, ValueError) as missing:
    MISSING = missing

DEADLINE_S = 30  # for each wait: the bus, the registry, the program's window, a pressed button
CAPTION = "Луменар - Тренажер"
HEADING = "ВЗАИМНЫЕ ЗАВИСИМОСТИ СИГНАЛЬНЫХ ПОКАЗАНИЙ СВЕТОФОРОВ ПРОМЕЖУТОЧНОЙ СТАНЦИИ"
FIRST_PROMPT = "Укажите начало маршрута"
LAUNCHERS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]


class Failure(Exception):
    pass


# The window as a screen reader reads it: the frames, and the options of each in screen order.
ROUTE_FRAMES = {
    "Маршруты": ["Нет", "2 ", "1 "],
    "Прием": ["II", "I ", "III "],
    "Отправление": ["Нет ", "2 (непр.)", "1 ", "3 "],
}
OPTIONS_FRAME = "Опции"
CHECK_BOXES = ["Сигналы светофоров", "Обозначения светофоров", "Марки стрелочных крестовин", "Информационное окно"]
SIGNALS = ["1", "Н", "НД", "НII", "НI", "НIII"]

# What the program explains each aspect with, for the aspects the steps below show.
RED = "Один красный огонь - стой! Запрещается проезжать сигнал."
MEANINGS = {
    ("1", "Y"): "Один желтый огонь - разрешается движение с готовностью остановиться; следующий светофор закрыт.",
    ("1", "FY"): "Один желтый мигающий огонь - разрешается движение с установленной скоростью; входной светофор "
                 "открыт и требует проследования его с уменьшенной скоростью; поезд принимается на боковой "
                 "железнодорожный путь станции.",
    ("Н", "YY"): "Два желтых огня - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью "
                 "на боковой железнодорожный путь и готовностью остановиться; следующий светофор закрыт.",
    ("Н", "FYY"): "Два желтых огня, из них верхний мигающий - разрешается поезду следовать на железнодорожную "
                  "станцию с уменьшенной скоростью на боковой железнодорожный путь; следующий светофор "
                  "(маршрутный или выходной) открыт.",
    ("НII", "FYY"): "Два желтых огня, из них верхний мигающий - разрешается поезду отправиться с железнодорожной "
                    "станции с уменьшенной скоростью; поезд следует с отклонением по стрелочному переводу; "
                    "следующий светофор открыт.",
}

NAME_EVENT = "object:property-change:accessible-name"
DESCRIPTION_EVENT = "object:property-change:accessible-description"
INFO = "the information panel"  # stands for the panel's text after the step in `names`


@dataclass
class Step:
    """One user action and what a screen reader knows afterwards.

    press: (frame, caption) of the option, check box or button whose action is done.
    options: for "Маршруты", "Прием" and "Отправление", one letter per option in screen order:
        S selected, s selected but disabled, E enabled, - disabled. A frame is enabled while one
        of its options is.
    reset: the caption of Route1(0).
    aspects: the six signals' aspects, in the order of SIGNALS.
    names: the accessible-name events the step sends, as (role, name).
    info: the panel's text, where it is a short prompt; None where it is a route's description.
    """
    press: tuple | None
    options: str
    reset: str
    aspects: str
    names: list
    info: str | None = None
    info_showing: bool = True
    boxes_checked: str = "xxxx"


NEW_TEXT = [("label", INFO)]
STEPS = [
    # press                             options          reset    1  Н   НД НII НI НIII  names
    Step(None,                          "SEE ---  s---", "Нет",   "Y  R   R  R   R  R", [], info=FIRST_PROMPT),
    Step(("Маршруты", "1 "),            "EES EEE  s---", "Нет",   "Y  R   R  R   R  R", NEW_TEXT,
         info="Укажите путь приема."),
    Step(("Прием", "II"),               "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", [("radio button", "Сброс")] + NEW_TEXT),
    Step(("Отправление", "1 "),         "E-s s--  EESE", "Сброс", "FY FYY R  FYY R  R", NEW_TEXT),
    Step(("Отправление", "Нет "),       "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", NEW_TEXT),
    # The same option again: the handler writes the same text and the same aspects, which is no news.
    Step(("Отправление", "Нет "),       "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", []),
    Step(("", "Инфо"),                  "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", NEW_TEXT),
    Step((OPTIONS_FRAME, CHECK_BOXES[3]), "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", [],
         info_showing=False, boxes_checked="xxx-"),
    Step((OPTIONS_FRAME, CHECK_BOXES[3]), "E-s SEE  SEEE", "Сброс", "FY YY  R  R   R  R", []),
    Step(("Маршруты", "Сброс"),         "SEE ---  s---", "Нет",   "Y  R   R  R   R  R",
         [("radio button", "Нет")] + NEW_TEXT, info="Укажите начало маршрута."),
]


def meaning(signal, aspect):
    return RED if aspect == "R" else MEANINGS[(signal, aspect)]


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds
        self.seconds = seconds

    def wait(self, what, ready, program=None):
        while True:
            value = ready()
            if value:
                return value
            if program is not None and program.poll() is not None:
                raise Failure(f"the trainer ended with status {program.returncode} before {what}")
            if time.monotonic() > self.end:
                raise Failure(f"{what}: not within {self.seconds} s")
            time.sleep(0.05)


def call(connection, name, path, interface, method, args=None):
    return connection.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE, 5000, None).unpack()


def launch_accessibility_bus():
    launcher_path = next((p for p in LAUNCHERS if os.access(p, os.X_OK)), None)
    if launcher_path is None:
        raise Failure("no at-spi-bus-launcher (Debian's at-spi2-core) in " + ", ".join(LAUNCHERS))
    return subprocess.Popen([launcher_path, "--launch-immediately"], stdin=subprocess.DEVNULL)


def accessibility_bus_address(launcher):
    """Waits until the accessibility bus answers in this D-Bus session."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        if launcher.poll() is not None:
            raise Failure(f"at-spi-bus-launcher ended with status {launcher.returncode}")
        return call(session, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                    GLib.Variant("(s)", ("org.a11y.Bus",)))[0]

    Deadline(DEADLINE_S).wait("the accessibility bus (org.a11y.Bus) on the session bus", owned)
    return call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress")[0]


def wait_for_registration(address, events):
    """Waits until the registry lists the listeners, so the program hears of them when it starts."""
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)

    def registered():
        listed = call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                      "GetRegisteredEvents")[0]
        kinds = {event.lower().rstrip(":") for _, event in listed}  # as "Object:PropertyChange:"
        return all(e in kinds for e in events)

    Deadline(DEADLINE_S).wait("the event listeners in the AT-SPI registry", registered)
    bus.close_sync(None)


@dataclass
class Report:
    failures: list = field(default_factory=list)

    def expect(self, step, what, expected, got):
        if expected != got:
            self.failures.append(f"[{step}] {what}: expected {expected!r}, got {got!r}")
            print("FAIL " + self.failures[-1], flush=True)


def main():
    if len(sys.argv) != 2:
        raise Failure("usage: screen_reader.py PATH-TO-lumenar-trainer")
    program_path = sys.argv[1]
    for variable, provider in (("DISPLAY", "xvfb-run"), ("DBUS_SESSION_BUS_ADDRESS", "dbus-run-session")):
        if not os.environ.get(variable):
            raise Failure(f"{variable} is not set: run this under {provider}")
    if MISSING:
        raise Failure(f"libatspi for Python is missing (Debian's python3-pyatspi): {MISSING}")
    # The accessibility bus puts its socket here, out of the way of any other session.
    runtime = tempfile.TemporaryDirectory(prefix="lumenar-a11y-")
    os.environ["XDG_RUNTIME_DIR"] = runtime.name

    launcher = program = None
    try:
        launcher = launch_accessibility_bus()
        address = accessibility_bus_address(launcher)
        # Listening the way a screen reader does: every property change and every state change.
        heard = []

        def listen(event):
            heard.append((event.type, event.source.getRoleName(), event.source.name))

        for kind in ("object:property-change", "object:state-changed"):
            pyatspi.Registry.registerEventListener(listen, kind)
        wait_for_registration(address, ["object:propertychange", "object:statechanged"])

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        program = subprocess.Popen([program_path], env=env, stdin=subprocess.DEVNULL)
        context = GLib.MainContext.default()

        def pump():
            # Hands the events received so far to the listener and to libatspi's cache.
            for _ in range(10000):
                if not context.pending():
                    return
                context.iteration(False)

        def window():
            pump()
            for application in pyatspi.Registry.getDesktop(0):
                for frame in application or []:
                    if frame is not None and frame.name == CAPTION and frame.getRoleName() == "frame":
                        return application, frame
            return None

        application, frame = Deadline(DEADLINE_S).wait(
            f'the window "{CAPTION}" on the accessibility bus (is the Qt AT-SPI bridge up?)', window, program)
        # What a screen reader's running event loop does: keep what was read, update it from events.
        application.set_cache_mask(Atspi.Cache.DEFAULT)
        report = Report()
        run_steps(report, frame, heard, pump)
        if program.poll() is not None:
            raise Failure(f"the trainer ended with status {program.returncode} during the steps")
    finally:
        for process in (program, launcher):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        runtime.cleanup()

    if report.failures:
        print(f"FAILED: {len(report.failures)} of the checks above")
        return 1
    print("everything a screen reader receives is as expected")
    return 0


def actions_of(element):
    try:
        action = element.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def states_of(element):
    states = element.getState()
    return {name for name, state in (("checked", pyatspi.STATE_CHECKED), ("enabled", pyatspi.STATE_ENABLED),
                                     ("sensitive", pyatspi.STATE_SENSITIVE), ("showing", pyatspi.STATE_SHOWING))
            if states.contains(state)}


def read_tree(frame):
    """Every element below the window as (frame it is in, role, name, element), in tree order."""
    found = []

    def walk(element, container):
        for child in element:
            if child is None:
                continue
            role = child.getRoleName()
            found.append((container, role, child.name, child))
            walk(child, child.name if role == "panel" else container)

    walk(frame, "")
    return found


def run_steps(report, frame, heard, pump):
    tree = read_tree(frame)
    start = "start-up"
    by_role = {}
    for container, role, name, element in tree:
        # The knowledge check's buttons are in the tree while hidden; a screen reader skips them.
        if role == "push button" and "showing" not in states_of(element):
            continue
        by_role.setdefault(role, []).append((container, name, element))

    # The roles and the captions, exactly.
    report.expect(start, "radio buttons (frame, name)", [(f, c) for f, cs in ROUTE_FRAMES.items() for c in cs],
                  [(f, n) for f, n, _ in by_role.get("radio button", [])])
    report.expect(start, "check boxes (frame, name)", [(OPTIONS_FRAME, c) for c in CHECK_BOXES],
                  [(f, n) for f, n, _ in by_role.get("check box", [])])
    report.expect(start, "frames (frame around, name)",
                  [("", "Маршруты"), ("Маршруты", "Прием"), ("Маршруты", "Отправление"), ("", OPTIONS_FRAME)],
                  [(f, n) for f, n, _ in by_role.get("panel", [])])
    report.expect(start, "push buttons", [("", "Инфо"), ("", "Проверка знаний")],
                  [(f, n) for f, n, _ in by_role.get("push button", [])])
    report.expect(start, "signals (images)", SIGNALS, [n for _, n, _ in by_role.get("image", [])])
    labels = [n for _, n, _ in by_role.get("label", [])]
    report.expect(start, "the heading and the panel", [HEADING, FIRST_PROMPT], labels[:2])
    if len(labels) < 2 or any(len(by_role.get(r, [])) != n for r, n in
                              (("radio button", 10), ("check box", 4), ("panel", 4), ("push button", 2),
                               ("image", 6))):
        raise Failure("the tree is not the window's; nothing further can be checked")

    options = {(f, i): e for f, cs in ROUTE_FRAMES.items() for i, (_, _, e) in
               enumerate(x for x in by_role["radio button"] if x[0] == f)}
    frames = {n: e for _, n, e in by_role["panel"]}
    boxes = [e for _, _, e in by_role["check box"]]
    button = by_role["push button"][0][2]
    info = by_role["label"][1][2]
    signals = [e for _, _, e in by_role["image"]]
    pressable = {("", "Инфо"): button, **{(OPTIONS_FRAME, c): b for c, b in zip(CHECK_BOXES, boxes)}}

    # Every option is a radio button: pressing one selects it; none is a check box to toggle.
    for (f, i), element in options.items():
        report.expect(start, f'actions of "{ROUTE_FRAMES[f][i]}" in "{f}"',
                      ["Press", "SetFocus"] if f == "Маршруты" else [], actions_of(element))
    report.expect(start, 'actions of "Инфо"', ["Press", "SetFocus"], actions_of(button))
    for caption, box in zip(CHECK_BOXES, boxes):
        report.expect(start, f'actions of "{caption}"', ["Toggle", "SetFocus"], actions_of(box))

    shown_info = info.name
    for number, step in enumerate(STEPS):
        label = start if step.press is None else f'{number}: "{step.press[1]}" in "{step.press[0]}"'
        pump()
        heard.clear()
        if step.press is not None:
            target = pressable.get(step.press)
            if target is None:
                f, caption = step.press
                target = next(e for (g, _), e in options.items() if g == f and e.name == caption)
            acts = actions_of(target)
            verb = "Press" if "Press" in acts else "Toggle"
            if verb not in acts:
                raise Failure(f"[{label}] has no action to press: {acts}")
            if not target.queryAction().doAction(acts.index(verb)):
                raise Failure(f"[{label}] the action {verb} was refused")
            if step.names and target.getRoleName() == "push button":
                # Qt presses a push button as an animated click, a moment after it answers the action.
                Deadline(DEADLINE_S).wait(f"[{label}] the first accessible-name event",
                                          lambda: pump() or any(kind == NAME_EVENT for kind, _, _ in heard))
            # The program sends all the events of a click before it answers anything after it: one
            # more round trip to it, and the listener has them all.
            frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pump()

        # The names of the options and what is selected and enabled, as the events left them.
        for f, letters in zip(ROUTE_FRAMES, step.options.split()):
            got = ""
            for i in range(len(ROUTE_FRAMES[f])):
                s = states_of(options[(f, i)])
                enabled = {"enabled", "sensitive"} <= s
                got += ("S" if enabled else "s") if "checked" in s else ("E" if enabled else "-")
            report.expect(label, f'options of "{f}" (S/s selected, E enabled, - disabled)', letters, got)
            frame_enabled = f == "Маршруты" or any(c.isupper() for c in letters)
            report.expect(label, f'frame "{f}" enabled', frame_enabled, "enabled" in states_of(frames[f]))
        report.expect(label, "name of Route1(0)", step.reset, options[("Маршруты", 0)].name)
        report.expect(label, "check boxes checked", step.boxes_checked,
                      "".join("x" if "checked" in states_of(b) else "-" for b in boxes))
        report.expect(label, "the panel showing", step.info_showing, "showing" in states_of(info))
        report.expect(label, "the heading", HEADING, by_role["label"][0][2].name)

        # The signals, described by what their aspects mean now.
        aspects = step.aspects.split()
        for signal, aspect, element in zip(SIGNALS, aspects, signals):
            report.expect(label, f'description of signal "{signal}" ({aspect})', meaning(signal, aspect),
                          element.description)

        # Exactly one name event for each new text, none for anything that did not change.
        if step.info is not None:
            report.expect(label, "the panel's text", step.info, info.name)
        names = [(role, name) for kind, role, name in heard if kind == NAME_EVENT]
        expected = [(role, info.name if name == INFO else name) for role, name in step.names]
        report.expect(label, "accessible-name events", expected, names)
        if step.press is not None:
            report.expect(label, "the panel's text is new", any(n == INFO for _, n in step.names),
                          info.name != shown_info)
        shown_info = info.name
        descriptions = sorted(name for kind, _, name in heard
                              if kind == DESCRIPTION_EVENT)
        before = STEPS[number - 1].aspects.split() if number else aspects
        changed = sorted(s for s, a, b in zip(SIGNALS, aspects, before) if meaning(s, a) != meaning(s, b))
        report.expect(label, "accessible-description events", changed, descriptions)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print(f"FAIL {e}", flush=True)
        sys.exit(1)
