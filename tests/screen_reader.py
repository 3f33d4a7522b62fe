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
import re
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
    # The round the trainer keeps goes here, not to the user's data folder, and starts with none.
    data = tempfile.TemporaryDirectory(prefix="lumenar-data-")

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
        # And the text a text element takes in, as a screen reader hears the knowledge check's panel.
        inserted = []

        def listen_text(event):
            inserted.append((event.source.getRoleName(), event.any_data))

        pyatspi.Registry.registerEventListener(listen_text, "object:text-changed:insert")
        wait_for_registration(address, ["object:propertychange", "object:statechanged", "object:textchanged:insert"])

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", XDG_DATA_HOME=data.name)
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
        at_start = shown_tree(frame)
        run_steps(report, frame, heard, pump)
        run_quiz(report, frame, heard, inserted, pump, at_start)
        report.expect("the end", "the check kept in the trainer's data folder", True,
                      os.path.isfile(os.path.join(data.name, "lumenar-trainer", "check.txt")))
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
        data.cleanup()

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
                                     ("sensitive", pyatspi.STATE_SENSITIVE), ("showing", pyatspi.STATE_SHOWING),
                                     ("editable", pyatspi.STATE_EDITABLE))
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
        # The knowledge check's buttons, options, box and fields are in the tree while hidden; a
        # screen reader skips them.
        if role in ("push button", "radio button", "check box", "text", "label") and "showing" not in states_of(element):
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
    report.expect(start, "push buttons", [("", "Инфо"), ("", "Проверка знаний"), ("", "Справка")],
                  [(f, n) for f, n, _ in by_role.get("push button", [])])
    report.expect(start, "signals (images)", SIGNALS, [n for _, n, _ in by_role.get("image", [])])
    labels = [n for _, n, _ in by_role.get("label", [])]
    report.expect(start, "the heading and the panel", [HEADING, FIRST_PROMPT], labels[:2])
    if len(labels) < 2 or any(len(by_role.get(r, [])) != n for r, n in
                              (("radio button", 10), ("check box", 4), ("panel", 4), ("push button", 3),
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



# The knowledge check, as a screen reader user works through it with the controls' own actions.
QUIZ_TOGGLE = "Проверка знаний"
QUIZ_CHECK = "Проверить"
QUIZ_NEXT = "Следующее задание"
QUIZ_VARIANT = "Вариант"
LEAVE_QUESTION = "Выйти из проверки знаний? Результат текущего тура будет потерян."
QUIZ_TASKS = 24
NOT_CHOSEN = "показание не задано"
ASPECTS_TASK = ("Задайте показание каждого светофора для установленного маршрута: щелкните по светофору и выберите "
                "сигнал. Затем нажмите «Проверить».")
ROUTE_TASK = ("Укажите маршрут, при котором светофоры показывают эти сигналы: начало маршрута, путь приема и "
              "отправление. Затем нажмите «Проверить».")
ASPECTS_RIGHT = "Верно. Показания всех светофоров заданы правильно."
ASPECTS_WRONG = ("Неверно. Ошибки отмечены на схеме красной рамкой; светофоры с ошибкой показывают правильный "
                 "сигнал.")
ROUTE_RIGHT = "Верно. Маршрут указан правильно."
ROUTE_WRONG = "Неверно. На схеме показан правильный маршрут; ошибки отмечены на нем красной рамкой."
TASK_ROUTE = re.compile(r"Маршрут: (.+)\.")  # the route a which-aspects task sets
WRONG_SIGNAL = re.compile(r"Светофор (\S+) \(ваш ответ: «(.+?)»\)\. Правильный сигнал: (.+)")
RIGHT_ROUTE = re.compile(r"Правильный маршрут: (.+)\.")
# A which-route answer, one option of each group; whether it is right, the check says.
ROUTE_ANSWER = [("Маршруты", "2 "), ("Прием", "II"), ("Отправление", "Нет ")]


def quiz_status(task, right, given):
    return f"Задание {task} из {QUIZ_TASKS}   Верно {right} из {given}"


def route_steps(label):
    """The option captions of a route written as "1 → I → 3"; a reception departs onto "Нет"."""
    steps = label.replace("\u00a0", " ").split(" → ")
    return steps + ["Нет"] * (3 - len(steps))


def shown_tree(frame):
    """What a screen reader presents of the window: every showing element, in tree order."""
    return [(container, role, name, element.description, sorted(states_of(element)))
            for container, role, name, element in read_tree(frame) if "showing" in states_of(element)]


@dataclass
class Seen:
    role: str
    name: str
    description: str
    states: frozenset


class Reader:
    """A screen reader in the knowledge check: it keeps what it has read and what the events told it.

    After each action it compares what it knows with what the program says when asked afresh (a value
    changed without its event is stale) and the events it heard with what changed: one name event for
    each showing element whose name changed and one description event for each whose description
    changed; the check's texts (its panel and score, and Info when the check is left) once more as they
    come into view, and so the stand-ins' descriptions; nothing of an element that is hidden.
    """

    STATES = (("checked", pyatspi.STATE_CHECKED), ("enabled", pyatspi.STATE_ENABLED),
              ("sensitive", pyatspi.STATE_SENSITIVE), ("showing", pyatspi.STATE_SHOWING))

    def __init__(self, report, frame, heard, inserted, pump):
        self.report, self.frame, self.heard, self.inserted, self.pump = report, frame, heard, inserted, pump
        self.tree = read_tree(frame)
        self.elements = [element for _, _, _, element in self.tree]

        def one(role, name):
            found = [e for _, r, n, e in self.tree if r == role and n == name]
            if len(found) != 1:
                raise Failure(f'{len(found)} elements "{name}" ({role}) in the tree, not one')
            return found[0]

        self.toggle = one("push button", QUIZ_TOGGLE)
        self.check = one("push button", QUIZ_CHECK)
        self.next = one("push button", QUIZ_NEXT)
        self.variant = one("spin button", QUIZ_VARIANT)
        self.choosers = [one("push button", s) for s in SIGNALS]
        self.images = [one("image", s) for s in SIGNALS]
        # The check's panel: the one text that is not a field to type in (the student's name and group).
        texts = [e for _, r, _, e in self.tree if r == "text" and "editable" not in states_of(e)]
        labels = [e for _, r, _, e in self.tree if r == "label"]
        if len(texts) != 1 or len(labels) < 5:
            raise Failure(f"the check's panel and labels are not in the tree: {len(texts)} text, {len(labels)} labels")
        self.panel = texts[0]
        self.info = labels[1]
        # The score follows the variant in the tree.
        self.status = next(e for e in self.elements[self.elements.index(self.variant):] if e.getRoleName() == "label")
        self.options = {(f, i): e for f, captions in ROUTE_FRAMES.items() for i, e in
                        enumerate(e for g, r, _, e in self.tree if g == f and r == "radio button")}
        if len(self.options) != sum(len(captions) for captions in ROUTE_FRAMES.values()):
            raise Failure(f"the route options are not all radio buttons: {len(self.options)} found")
        self.news = [self.panel, self.status, self.info]
        self.truth = self.afresh()

    def states(self, element):
        states = element.getState()
        return frozenset(name for name, state in self.STATES if states.contains(state))

    def known(self):
        return [Seen(e.getRoleName(), e.name, e.description, self.states(e)) for e in self.elements]

    def afresh(self):
        for element in self.elements:
            element.clear_cache()
        return self.known()

    def now(self, element):
        return self.truth[self.elements.index(element)]

    def text(self):
        """The panel's text, read through its text interface as a reader moving into it does."""
        return self.panel.queryText().getText(0, -1)

    def press(self, label, target, until=None, opened=()):
        """Does the target's Press action, waits until `until` (for a push button, which Qt presses a
        moment later: the first name event), then checks what the reader heard and knows: the
        window's elements and those of a window it `opened`, as (role, name)."""
        acts = actions_of(target)
        if "Press" not in acts:
            raise Failure(f"[{label}] has no Press action: {acts} ({target.getRoleName()} {target.name!r})")
        self.pump()
        self.heard.clear()
        self.inserted.clear()
        if not target.queryAction().doAction(acts.index("Press")):
            raise Failure(f"[{label}] the action Press was refused")
        def named():
            """the first accessible-name event"""
            return any(kind == NAME_EVENT for kind, _, _ in self.heard)

        if until is None and target.getRoleName() == "push button" and target not in self.choosers:
            until = named
        if until is not None:
            Deadline(DEADLINE_S).wait(f"[{label}] {until.__doc__}", lambda: self.pump() or until())
        self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)  # the events of the action are all in
        self.pump()
        self.listened(label, opened() if callable(opened) else opened)

    def listened(self, label, opened=()):
        before, known, now = self.truth, self.known(), self.afresh()
        self.truth = now
        for element, k, n in zip(self.elements, known, now):
            if k != n:
                self.report.expect(label, f"what a reader knows of {n.role} {n.name!r} (stale without its event)",
                                   n, k)
        came = [("showing" in n.states and "showing" not in b.states) for b, n in zip(before, now)]
        names, descriptions = [], []
        for element, b, n, new in zip(self.elements, before, now, came):
            if "showing" not in n.states:
                continue
            if n.name != b.name or (new and element in self.news):
                names.append((n.role, n.name))
            if n.description != b.description or (new and element in self.choosers):
                descriptions.append((n.role, n.name))
        names += opened
        self.report.expect(label, "accessible-name events", sorted(names),
                           sorted((role, name) for kind, role, name in self.heard if kind == NAME_EVENT))
        self.report.expect(label, "accessible-description events", sorted(descriptions),
                           sorted((role, name) for kind, role, name in self.heard if kind == DESCRIPTION_EVENT))
        # The panel takes in each new text whole, once: what a reader moving into it reads (the event
        # writes Qt's paragraph separator between its lines).
        announced = ("text", self.now(self.panel).name) in names
        self.report.expect(label, "texts the panel takes in", [self.text()] if announced else [],
                           [data.replace("\u2029", "\n") for role, data in self.inserted if role == "text"])

    def expect(self, label, what, expected, got):
        self.report.expect(label, what, expected, got)

    def expect_shown(self, label, element, showing, enabled=None):
        states = self.now(element).states
        what = f"{self.now(element).role} {self.now(element).name!r}"
        self.expect(label, f"{what} showing", showing, "showing" in states)
        if enabled is not None:
            self.expect(label, f"{what} enabled", enabled, {"enabled", "sensitive"} <= states)

    def options_read(self):
        """The options as "S/s selected, E enabled, - disabled" per group, as in STEPS."""
        groups = []
        for f, captions in ROUTE_FRAMES.items():
            letters = ""
            for i in range(len(captions)):
                states = self.now(self.options[(f, i)]).states
                enabled = {"enabled", "sensitive"} <= states
                letters += ("S" if enabled else "s") if "checked" in states else ("E" if enabled else "-")
            groups.append(letters)
        return " ".join(groups)

    def selected(self):
        return [next((c.strip() for i, c in enumerate(captions) if "checked" in self.now(self.options[(f, i)]).states),
                     None) for f, captions in ROUTE_FRAMES.items()]


def enter_aspects_task(reader, label, task, right, given):
    """Into the check (or on to its next task): a which-aspects task is set. Returns its route."""
    reader.expect(label, "the score", quiz_status(task, right, given), reader.now(reader.status).name)
    lines = reader.text().split("\n")
    reader.expect(label, "the panel's name is its text", reader.text(), reader.now(reader.panel).name)
    reader.expect(label, "the task", ASPECTS_TASK, lines[0])
    route = TASK_ROUTE.fullmatch(lines[-1]) if len(lines) == 2 else None
    if route is None:
        raise Failure(f'[{label}] the panel does not say the route in its second and last line: {lines}')
    # The options show the route, each selected and disabled, and take no answer.
    steps = route_steps(route.group(1))
    reader.expect(label, f"the options (s selected but disabled, - disabled) for {route.group(1)}",
                  " ".join("".join("s" if c.strip() == step else "-" for c in captions)
                           for captions, step in zip(ROUTE_FRAMES.values(), steps)), reader.options_read())
    reader.expect_shown(label, reader.info, False)
    for element in (reader.panel, reader.status, reader.variant, reader.toggle):
        reader.expect_shown(label, element, True, True)
    reader.expect_shown(label, reader.check, True, False)
    reader.expect_shown(label, reader.next, True, False)
    reader.expect(label, "the variant", 1.0, reader.variant.queryValue().currentValue)
    for signal, chooser, image in zip(SIGNALS, reader.choosers, reader.images):
        reader.expect_shown(label, chooser, True, True)
        reader.expect(label, f'the stand-in of "{signal}"', NOT_CHOSEN, reader.now(chooser).description)
        reader.expect(label, f'actions of the stand-in of "{signal}"', ["Press", "SetFocus"], actions_of(chooser))
        # Every signal dark: nothing gives the answer away.
        reader.expect(label, f'signal "{signal}" (dark)', "", reader.now(image).description)
    return route.group(1)


def choose_aspects(reader, label, pick):
    """Gives each signal an aspect from its list, opened by its stand-in: pick(signal, names) says which.
    Returns the names chosen and each signal's list."""
    chosen, lists = [], []
    for signal, chooser, image in zip(SIGNALS, reader.choosers, reader.images):
        step = f"{label}: the list of {signal}"
        before = reader.now(chooser).description
        popups = [c for c in chooser if c is not None]
        if len(popups) != 1 or popups[0].getRoleName() != "popup menu":
            raise Failure(f"[{step}] the stand-in's child is not its list: "
                          f"{[(c.getRoleName(), c.name) for c in popups]}")
        menu = popups[0]
        reader.expect_shown(step, menu, False)

        def opened():
            """the list showing"""
            return "showing" in reader.states(menu)

        reader.press(step, chooser, opened)
        reader.expect(step, "the list's name", signal, menu.name)
        reader.expect(step, "the list's parent", (chooser.getRoleName(), chooser.name),
                      (menu.parent.getRoleName(), menu.parent.name) if menu.parent else None)
        items = [c for c in menu if c is not None]
        names = [i.name for i in items]
        lists.append(names)
        reader.expect(step, "the items (menu items, each with a name of its own)",
                      ["menu item"] * len(items), [i.getRoleName() for i in items])
        reader.expect(step, "the items' names are aspects, not their meaning", [],
                      [n for n in names if not n or " - " in n or names.count(n) > 1])
        reader.expect(step, "the item checked", [] if before == NOT_CHOSEN else [before],
                      [i.name for i in items if "checked" in reader.now(i).states])
        for item in items:
            reader.expect(step, f'actions of "{item.name}"', ["Press"], actions_of(item))
        if len(items) < 2:
            raise Failure(f"[{step}] a list of {len(items)} aspects: {names}")
        choice = items[names.index(pick(signal, names))]
        step = f'{label}: "{choice.name}" for {signal}'
        reader.press(step, choice)
        reader.expect_shown(step, menu, False)
        reader.expect(step, "the stand-in's description", choice.name, reader.now(chooser).description)
        reader.expect(step, "the signal shows it", choice.name, reader.now(image).description)
        reader.expect(step, "the item checked", [choice.name], [i.name for i in items if "checked" in reader.now(i).states])
        chosen.append(choice.name)
    reader.expect_shown(label, reader.check, True, True)
    return chosen, lists


def reopen_chosen(reader, label):
    """The first signal's list again: it opens on the aspect chosen, checked, and taking it again
    changes nothing."""
    chooser = reader.choosers[0]
    menu = chooser[0]
    items = [c for c in menu if c is not None]

    def on_chosen():
        """the list showing, the chosen aspect focused"""
        return "showing" in reader.states(menu) and any(i.getState().contains(pyatspi.STATE_FOCUSED) for i in items)

    reader.press(label, chooser, on_chosen)
    checked = [i for i in items if "checked" in reader.now(i).states]
    focused = [i.name for i in items if i.getState().contains(pyatspi.STATE_FOCUSED)]
    for i in items:
        i.clear_cache()
    reader.expect(label, "the item focused, as the program says", focused,
                  [i.name for i in items if i.getState().contains(pyatspi.STATE_FOCUSED)])
    reader.expect(label, "the item the list opens on", [reader.now(chooser).description], focused)
    reader.expect(label, "the item checked", [reader.now(chooser).description], [i.name for i in checked])
    if checked:
        reader.press(f"{label}, taken again", checked[0])
        reader.expect_shown(label, menu, False)


def check_aspects(reader, label, chosen, lists, task, right, given):
    """Checks a which-aspects task; returns the right aspects as the panel names them."""
    reader.press(label, reader.check)
    lines = reader.text().split("\n")
    reader.expect(label, "the panel's name is its text", reader.text(), reader.now(reader.panel).name)
    if len(lines) < 2:
        raise Failure(f"[{label}] the check says too little: {lines}")
    wrong = {}
    for line in lines[2:]:
        found = WRONG_SIGNAL.fullmatch(line)
        if not found:
            reader.expect(label, "a line on a wrong signal", WRONG_SIGNAL.pattern, line)
            continue
        wrong[found.group(1)] = (found.group(2), found.group(3))
    reader.expect(label, "the verdict", ASPECTS_WRONG if wrong else ASPECTS_RIGHT, lines[0])
    reader.expect(label, "the route's description, not a signal's", False, lines[1].startswith("Светофор"))
    reader.expect(label, "the score", quiz_status(task, right + 6 - len(wrong), given + 6), reader.now(reader.status).name)
    right_aspects = []
    for signal, mine, names, image in zip(SIGNALS, chosen, lists, reader.images):
        if signal in wrong:
            yours, meaning_ = wrong[signal]
            reader.expect(label, f"the answer named for {signal}", mine, yours)
            name = meaning_.split(" - ")[0]
            reader.expect(label, f"the right aspect of {signal}, one of its list", True, name in names)
            right_aspects.append(name)
        else:
            right_aspects.append(mine)
        # A wrong signal shows the right aspect; the text says which are wrong.
        reader.expect(label, f"signal {signal} shows", right_aspects[-1], reader.now(image).description)
    for chooser in reader.choosers:
        reader.expect_shown(label, chooser, False)
    reader.expect_shown(label, reader.check, True, False)
    reader.expect_shown(label, reader.next, True, True)
    return right_aspects, wrong, lines


def asked(application):
    """The question the trainer asks in a window of its own, as (window, its elements), or None."""
    for window in application or []:
        if window is not None and window.getRoleName() in ("alert", "dialog"):
            return window, read_tree(window)
    return None


def leave(reader, label, at_start, mid_round=False):
    if mid_round:
        # The round in progress is not left without asking: "Да" leaves, "Нет" is the default.
        application = reader.frame.getApplication()
        shown = []

        def question():
            """the question on leaving"""
            shown[:] = [asked(application)]
            return shown[0] is not None

        # A reader hears the question and its answers as it opens.
        reader.press(label, reader.toggle, until=question,
                     opened=lambda: [(role, name) for _, role, name, _ in shown[0][1] if role in ("label", "push button")])
        _, elements = shown[0]
        reader.expect(label, "the question", True, any(name == LEAVE_QUESTION for _, _, name, _ in elements))
        buttons = {name: e for _, role, name, e in elements if role == "push button"}
        reader.expect(label, "its answers", ["Да", "Нет"], sorted(buttons))
        reader.expect(label, '"Нет" the default', True, buttons["Нет"].getState().contains(pyatspi.STATE_IS_DEFAULT))
        reader.press(label + ' "Да"', buttons["Да"])
    else:
        reader.press(label, reader.toggle)
    reader.expect(label, "the toggle no longer pressed", False, reader.toggle.getState().contains(pyatspi.STATE_PRESSED))
    leave_checks(reader, label, at_start)


def leave_checks(reader, label, at_start):
    reader.expect(label, "Info", FIRST_PROMPT, reader.now(reader.info).name)
    tree = shown_tree(reader.frame)
    reader.expect(label, "what a reader finds (as at start-up)", len(at_start), len(tree))
    for start, now in zip(at_start, tree):
        if start != now:
            reader.expect(label, "an element (as at start-up)", start, now)


def run_quiz(report, frame, heard, inserted, pump, at_start):
    reader = Reader(report, frame, heard, inserted, pump)

    # Into the check: the first task, which aspects; its route, its score.
    label = f'"{QUIZ_TOGGLE}"'
    reader.expect(label, "the toggle pressed before the check", False,
                  reader.toggle.getState().contains(pyatspi.STATE_PRESSED))
    reader.press(label, reader.toggle)
    reader.expect(label, "the toggle pressed while the check is on", True,
                  reader.toggle.getState().contains(pyatspi.STATE_PRESSED))
    route = enter_aspects_task(reader, label, 1, 0, 0)
    task_text = reader.text()

    # A first answer: the first aspect of every list, whatever the route. Some are wrong, and the
    # check names the right ones in the program's own words.
    chosen, lists = choose_aspects(reader, "first answer", lambda signal, names: names[0])
    reopen_chosen(reader, "the list of 1 again")
    right_aspects, wrong, lines = check_aspects(reader, f'"{QUIZ_CHECK}"', chosen, lists, 1, 0, 0)
    description = lines[1]
    if not wrong or len(wrong) == len(SIGNALS):
        raise Failure(f"the first answer for the route {route} should be partly wrong, to be checked: {wrong}")

    # Out, as at start-up, and in again: the same task.
    leave(reader, f'"{QUIZ_TOGGLE}" (out)', at_start, mid_round=True)
    label = f'"{QUIZ_TOGGLE}" (in again)'
    reader.press(label, reader.toggle)
    reader.expect(label, "the same task", task_text, reader.text())
    enter_aspects_task(reader, label, 1, 0, 0)

    # The right answer, as the check named it.
    chosen, lists = choose_aspects(reader, "right answer", lambda signal, names: right_aspects[SIGNALS.index(signal)])
    _, wrong, lines = check_aspects(reader, f'"{QUIZ_CHECK}" (right)', chosen, lists, 1, 0, 0)
    reader.expect(f'"{QUIZ_CHECK}" (right)', "the panel", [ASPECTS_RIGHT, description], lines)

    # The next task: which route. The signals show their aspects, by name only, and nothing else is given.
    label = f'"{QUIZ_NEXT}"'
    reader.press(label, reader.next)
    reader.expect(label, "the task, and nothing more", ROUTE_TASK, reader.text())
    reader.expect(label, "the score", quiz_status(2, 6, 6), reader.now(reader.status).name)
    reader.expect(label, "the options (S/s selected, E enabled, - disabled)", "-EE EEE EEEE", reader.options_read())
    for (f, i), option in reader.options.items():
        enabled = {"enabled", "sensitive"} <= reader.now(option).states
        reader.expect(label, f'actions of "{ROUTE_FRAMES[f][i]}" in "{f}"', ["Press", "SetFocus"] if enabled else [],
                      actions_of(option))
    for signal, chooser, image in zip(SIGNALS, reader.choosers, reader.images):
        reader.expect_shown(label, chooser, False)
        shown = reader.now(image).description
        reader.expect(label, f'signal "{signal}" named by its lamps, not by what they mean', True,
                      bool(shown) and " - " not in shown)
    reader.expect_shown(label, reader.check, True, False)
    reader.expect_shown(label, reader.next, True, False)

    # The answer, by the options' own actions: recorded, and nothing changes but the selection.
    for f, caption in ROUTE_ANSWER:
        label = f'"{caption}" in "{f}" (the answer)'
        reader.press(label, next(e for (g, _), e in reader.options.items() if g == f and e.name == caption))
        reader.expect(label, "the panel", ROUTE_TASK, reader.text())
    reader.expect("the answer", "the options selected", [c.strip() for _, c in ROUTE_ANSWER], reader.selected())
    reader.expect_shown("the answer", reader.check, True, True)

    label = f'"{QUIZ_CHECK}" (route)'
    reader.press(label, reader.check)
    lines = reader.text().split("\n")
    reader.expect(label, "the panel's name is its text", reader.text(), reader.now(reader.panel).name)
    answer = [c.strip() for _, c in ROUTE_ANSWER]
    named = [RIGHT_ROUTE.fullmatch(line) for line in lines]
    right_route = next((route_steps(m.group(1)) for m in named if m), answer)
    steps_right = sum(a == b for a, b in zip(answer, right_route))
    reader.expect(label, "the verdict", ROUTE_RIGHT if steps_right == 3 else ROUTE_WRONG, lines[0])
    reader.expect(label, "the right route named where the answer is wrong", steps_right < 3, any(named))
    reader.expect(label, "the score", quiz_status(2, 6 + steps_right, 9), reader.now(reader.status).name)
    reader.expect(label, "options that take an answer after the check", [],
                  [(f, ROUTE_FRAMES[f][i]) for (f, i), o in reader.options.items()
                   if {"enabled", "sensitive"} <= reader.now(o).states])
    reader.expect_shown(label, reader.next, True, True)
    leave(reader, f'"{QUIZ_TOGGLE}" (out after the route)', at_start, mid_round=True)

    # In, straight out and in again: the score and the task, unchanged since they were last shown, and
    # the stand-ins' descriptions are said again as they come into view, and Info as the check is left.
    for way in ("in", "out", "in again, unchanged", "out at the end"):
        label = f'"{QUIZ_TOGGLE}" ({way})'
        reader.press(label, reader.toggle)
        if way.startswith("in"):
            enter_aspects_task(reader, label, 1, 0, 0)
            reader.expect(label, "the task", task_text, reader.text())
        else:
            leave_checks(reader, label, at_start)


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print(f"FAIL {e}", flush=True)
        sys.exit(1)
