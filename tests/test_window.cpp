// The window as a student uses it: real clicks on widgets and scheme coordinates, keys, ticks,
// checked against the model and against the rendered pixels (grab()).
// CTest runs this under xvfb-run, on a real X server.
#include <algorithm>
#include <clocale>
#include <iterator>
#include <utility>

#include <langinfo.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "actions/control_events.h"
#include "actions/user_actions.h"
#include "model/geometry.h"
#include "routes/route_texts.h"
#include "texts/explanation_texts.h"
#include "texts/guide_text.h"
#include "ui/look.h"
#include "ui/scheme_painter.h"
#include "ui/print_screen.h"
#include "ui/trainer_window.h"
#include "view/presentation.h"
#include "view/standard_palette.h"

using namespace lumenar;
using lumenar::ui::TrainerWindow;

namespace {

// The test's own conversion, so that a fault in the window's cannot hide in the expected text.
QString qtText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPoint centreOf(const Rect& r) { return QPoint(r.left + r.width / 2, r.top + r.height / 2) / kUnitsPerPixel; }
QPoint centreOf(LampId lamp) { return centreOf(geometryOf(lamp).box); }

// The midpoint of a segment's centre line, as the painter lays it on the pixel grid.
QPoint midpointOf(const SegmentGeometry& g)
{
    return QPoint(static_cast<int>((g.a.x + g.b.x) / 2.0 / kUnitsPerPixel + 0.5),
                  static_cast<int>((g.a.y + g.b.y) / 2.0 / kUnitsPerPixel + 0.5));
}

// The colours a lamp may show, written independently of the model's 0xBBGGRR values.
QColor expectedColour(LampColour c)
{
    switch (c) {
    case LampColour::Unlit: return QColor(0x40, 0x40, 0x40);
    case LampColour::Red: return QColor(255, 0, 0);
    case LampColour::Yellow: return QColor(255, 255, 0);
    case LampColour::Green: return QColor(0, 255, 0);
    case LampColour::White: return QColor(255, 255, 255);
    }
    return {};
}

bool isBlack(QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; }
bool isGreen(QColor c) { return c.green() > 200 && c.red() < 70 && c.blue() < 70; }

int darkPixelsIn(const QImage& image, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// A dark desktop's palette: dark grounds and buttons, light texts; the rest as in `light`.
QPalette darkOf(const QPalette& light)
{
    QPalette dark = light;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, QColor(0x32, 0x32, 0x32));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    return dark;
}

// Records the rectangles the window repaints.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

}  // namespace

std::vector<std::pair<QObject*, QAccessible::Event>> announced;
void recordAccessibilityEvent(QAccessibleEvent* event) { announced.emplace_back(event->object(), event->type()); }

class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TrainerWindow> window;

    template <class W = QWidget>
    W* control(ControlId id) const
    {
        return qobject_cast<W*>(window->controlWidget(id));
    }
    QImage picture() const { return window->grab().toImage(); }
    void click(ControlId id) { QTest::mouseClick(control(id), Qt::LeftButton); }
    void clickScheme(QPoint px) { QTest::mouseClick(window.get(), Qt::LeftButton, {}, px); }
    void route(int start, int track, int departure)
    {
        click(kRoute1Buttons[start]);
        click(kRoute2Buttons[track - 1]);
        if (departure)
            click(kRoute3Buttons[departure]);
    }

private slots:
    void init()
    {
        window = std::make_unique<TrainerWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void runsTheSameInEveryLocale()
    {
        // CTest runs this test under LANG=C and LANG=ru_RU.UTF-8 as well; the locale must really apply.
        // QLocale::system() follows LANG even when the C library could not load that locale, so
        // the check asks the C library what QApplication's setlocale(LC_ALL, "") gave it.
        const QByteArray expected = qgetenv("LUMENAR_EXPECT_LOCALE");
        if (!expected.isEmpty()) {
            QCOMPARE(QLocale::system().name(), QString::fromLatin1(expected));
            const QByteArray applied = std::setlocale(LC_ALL, nullptr);
            QCOMPARE(applied.split('.').first(), expected);  // ru_RU.UTF-8 or C
            if (expected != "C")
                QCOMPARE(QByteArray(nl_langinfo(CODESET)), QByteArray("UTF-8"));
        }
        QCOMPARE(control<QLabel>(ControlId::Info)->text(), QString::fromUtf8("Укажите начало маршрута"));
        click(ControlId::Route1_1);
        click(ControlId::Route2_2);
        QCOMPARE(control<QLabel>(ControlId::Info)->text(), qtText(kReception_1_III));
    }

    // The view presents the labels for both faces: how each aligns its text, which field it names
    // (its buddy, which also names the field for a screen reader), what a field takes.
    void presentsEachControlAsTheViewSays()
    {
        for (const ControlGeometry& c : allControls()) {
            const ControlPresentation p = presentationOf(c.id);
            if (auto* label = control<QLabel>(c.id)) {
                const Qt::Alignment horizontal = label->alignment() & Qt::AlignHorizontal_Mask;
                const Qt::Alignment expected = p.align == Alignment::Right    ? Qt::AlignRight
                                               : p.align == Alignment::Centre ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
                QVERIFY2(horizontal == expected, controlName(c.id).data());
                QCOMPARE(label->wordWrap(), p.wraps);
                QCOMPARE(label->frameShape(), p.role == ControlRole::Status ? QFrame::Box : QFrame::NoFrame);
            }
            if (p.labelledBy)
                QCOMPARE(control<QLabel>(*p.labelledBy)->buddy(), control(c.id));
            if (auto* field = control<QLineEdit>(c.id))
                QCOMPARE(field->maxLength(), static_cast<int>(p.maxLength));
        }
    }

    void startsAsTheRailwayDrawingSays()
    {
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Луменар - Тренажер"));
        QCOMPARE(window->size(), QSize(1352, 600));
        QCOMPARE(window->focusWidget(), control(ControlId::Route1_0));
        QCOMPARE(control<QLabel>(ControlId::Info)->text(), QString::fromUtf8("Укажите начало маршрута"));
        QVERIFY(!control(ControlId::RouteB)->isEnabled());
        QVERIFY(!control(ControlId::Route3_1)->isEnabled());
        QVERIFY(control<QRadioButton>(ControlId::Route3_0)->isChecked());
        for (ControlId id : kRoute2Buttons)
            QVERIFY(!control<QRadioButton>(id)->isChecked());
        const QIcon icon = window->windowIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes().value(0), QSize(100, 61));
        for (const ControlGeometry& c : kControls)
            if (c.id != ControlId::Scheme)
                QCOMPARE(window->controlWidget(c.id)->geometry(), ui::toPxRect(c.box));
    }

    void routeSegmentsAreGreenAndTheRestBlack_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("track");
        QTest::addColumn<int>("departure");
        QTest::newRow("1 -> I -> 1") << 1 << 1 << 1;
        QTest::newRow("1 -> II -> 3") << 1 << 2 << 3;
        QTest::newRow("1 -> III") << 1 << 3 << 0;
        QTest::newRow("2 -> I -> 2") << 2 << 1 << 2;
        QTest::newRow("2 -> III -> 1") << 2 << 3 << 1;
    }
    void routeSegmentsAreGreenAndTheRestBlack()
    {
        QFETCH(int, start);
        QFETCH(int, track);
        QFETCH(int, departure);
        route(start, track, departure);
        const QImage image = picture();
        int green = 0;
        for (const SegmentGeometry& g : kSegmentGeometry) {
            const QColor c = image.pixelColor(midpointOf(g));
            if (window->state().segment(g.id) == SegmentStyle::Route) {
                QVERIFY2(isGreen(c), qPrintable(QString("segment %1 is %2").arg(g.id.slot).arg(c.name())));
                ++green;
            } else {
                QVERIFY2(isBlack(c), qPrintable(QString("segment %1 is %2").arg(g.id.slot).arg(c.name())));
            }
        }
        QVERIFY(green >= 4);
    }

    void aRouteSegmentIsFivePixelsWideAndANormalOneThree()
    {
        route(1, 1, 0);
        const QImage image = picture();
        const auto thickness = [&](const SegmentGeometry& g) {
            const QPoint mid = midpointOf(g);
            int n = 0;
            for (int y = mid.y() - 6; y <= mid.y() + 6; ++y)
                n += !isGreen(image.pixelColor(mid.x(), y)) ? isBlack(image.pixelColor(mid.x(), y)) : 1;
            return n;
        };
        QCOMPARE(thickness(geometryOf(Line1(4))), 5);
        QCOMPARE(thickness(geometryOf(Line2(3))), 3);
    }

    void lampsShowTheirColoursAtTheirCentres_data()
    {
        routeSegmentsAreGreenAndTheRestBlack_data();
        QTest::newRow("start-up") << 0 << 0 << 0;
    }
    void lampsShowTheirColoursAtTheirCentres()
    {
        QFETCH(int, start);
        QFETCH(int, track);
        QFETCH(int, departure);
        if (start)
            route(start, track, departure);
        const QImage image = picture();
        for (const LampGeometry& g : kLampGeometry) {
            const QColor expected = expectedColour(window->state().lamp(g.id));
            QCOMPARE(image.pixelColor(centreOf(g.id)), expected);
        }
    }

    void hollowLampsShowTheBackground()
    {
        route(1, 2, 1);
        click(ControlId::Option0);
        QVERIFY(!window->state().display.lampFilled[0]);
        const QImage image = picture();
        const QColor face = window->palette().color(QPalette::Button);
        for (const LampGeometry& g : kLampGeometry)
            QCOMPARE(image.pixelColor(centreOf(g.id)), face);
        click(ControlId::Option0);
        QCOMPARE(picture().pixelColor(centreOf(Light3(0))), expectedColour(window->state().lamp(Light3(0))));
    }

    void designationsFrogMarksAndInfoHideAndShow()
    {
        const QPoint inDesignation = ui::toPxRect(kDesignations[2].box).topLeft() + QPoint(3, 3);
        const QRect frogMark = ui::toPxRect(kJunctions[0].label.box);
        QCOMPARE(picture().pixelColor(inDesignation), QColor(Qt::white));
        QVERIFY(darkPixelsIn(picture(), frogMark) > 10);

        click(ControlId::Option2);
        click(ControlId::Option1);
        click(ControlId::Option3);
        QCOMPARE(picture().pixelColor(inDesignation), window->palette().color(QPalette::Button));
        QCOMPARE(darkPixelsIn(picture(), frogMark), 0);
        QVERIFY(!control(ControlId::Info)->isVisible());
        QVERIFY(!control(ControlId::Command1)->isEnabled());

        click(ControlId::Route1_1);  // a route step still writes the hidden panel
        click(ControlId::Option2);
        click(ControlId::Option1);
        click(ControlId::Option3);
        QCOMPARE(picture().pixelColor(inDesignation), QColor(Qt::white));
        QVERIFY(darkPixelsIn(picture(), frogMark) > 10);
        QVERIFY(control(ControlId::Info)->isVisible());
        QCOMPARE(control<QLabel>(ControlId::Info)->text(), QString::fromUtf8("Укажите путь приема."));
    }

    void aClickOnALampReachesItsClickArea()
    {
        route(1, 3, 3);
        clickScheme(centreOf(Light1(4)));  // the light strip, drawn over the area of Н
        QCOMPARE(window->state().Info, kEntrance_FGYS);
        clickScheme(centreOf(kDesignations[5].box));
        QCOMPARE(window->state().Info, kDesignationTexts[5]);
        const std::string_view before = window->state().Info;
        clickScheme(QPoint(600, 216));  // a track line does nothing
        QCOMPARE(window->state().Info, before);
    }

    void tooltipsOverDesignationsAndLamps()
    {
        const auto tipAt = [this](QPoint px) {
            QToolTip::hideText();
            QHelpEvent help(QEvent::ToolTip, px, window->mapToGlobal(px));
            QCoreApplication::sendEvent(window.get(), &help);
            return QToolTip::text();
        };
        QCOMPARE(tipAt(centreOf(kDesignations[1].box)),
                 QString::fromUtf8("Щелкните по обозначению светофора для получения дополнительной информации"));
        QCOMPARE(tipAt(centreOf(Light4(2))),
                 QString::fromUtf8("Щелкните по сигналу светофора для получения дополнительной информации"));
        QHelpEvent nowhere(QEvent::ToolTip, QPoint(600, 150), window->mapToGlobal(QPoint(600, 150)));
        QCoreApplication::sendEvent(window.get(), &nowhere);
        QVERIFY(!nowhere.isAccepted());
    }

    void aDisabledOptionDeliversNothing()
    {
        const SchemeState before = window->state();
        click(ControlId::Route2_1);
        click(ControlId::Route3_2);
        QVERIFY(window->state() == before);
        route(1, 2, 0);
        const SchemeState locked = window->state();
        click(ControlId::Route1_2);  // the start is locked while a reception route is set
        QVERIFY(window->state() == locked);
        QCOMPARE(control<QRadioButton>(ControlId::Route1_0)->text(), QString::fromUtf8("Сброс"));
        click(ControlId::Route1_0);  // the reset leaves no reception selected, also on screen
        for (ControlId id : kRoute2Buttons)
            QVERIFY(!control<QRadioButton>(id)->isChecked());
        QVERIFY(control<QRadioButton>(ControlId::Route3_0)->isChecked());
        QCOMPARE(control<QRadioButton>(ControlId::Route1_0)->text(), QString::fromUtf8("Нет"));
    }

    void tabVisitsOneStopPerGroupInOrder()
    {
        // From start-up: both later steps are disabled and skipped.
        QCOMPARE(window->focusWidget(), control(ControlId::Route1_0));
        // The knowledge check's toggle is the one stop after "Инфо" while the check is off; the
        // guide's button comes last.
        const ControlId fromStart[] = {ControlId::Option1,  ControlId::Option2,    ControlId::Option3, ControlId::Option0,
                                       ControlId::Command1, ControlId::QuizToggle, ControlId::Guide,   ControlId::Route1_0};
        for (ControlId id : fromStart) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            QCOMPARE(window->focusWidget(), control(id));
        }
        // Arrow keys move the selection in screen order: "Нет", "2 ", "1 ".
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        QCOMPARE(window->state().RouteStart, Start::Line2);
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        QCOMPARE(window->state().RouteStart, Start::Line1);
        QCOMPARE(window->focusWidget(), control(ControlId::Route1_1));
        // Nothing selected in the reception: Tab enters at its first button in tab order, "I ".
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(ControlId::Route2_0));
        QTest::keyClick(window->focusWidget(), Qt::Key_Space);
        QCOMPARE(window->state().ReceptionTrack, Track::I);
        QTest::keyClick(window->focusWidget(), Qt::Key_Up);  // "II" lies above "I "
        QCOMPARE(window->state().ReceptionTrack, Track::II);
        // The departure group is entered at its selected "Нет ".
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(ControlId::Route3_0));
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(window->focusWidget(), control(ControlId::Route2_1));
        QTest::keyClick(window->focusWidget(), Qt::Key_Backtab);
        // The selected start is disabled now; the group is entered at "Сброс".
        QCOMPARE(window->focusWidget(), control(ControlId::Route1_0));
    }

    void arrowsSelectEvenWhereNothingIsSelected()
    {
        QTest::keyClick(window->focusWidget(), Qt::Key_Up);  // round from "Нет" to "1 "
        QCOMPARE(window->state().RouteStart, Start::Line1);
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(ControlId::Route2_0));
        QTest::keyClick(window->focusWidget(), Qt::Key_Up);
        QCOMPARE(window->state().ReceptionTrack, Track::II);
        QVERIFY(control<QRadioButton>(ControlId::Route2_1)->isChecked());
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget(), control(ControlId::Route3_0));
        QTest::keyClick(window->focusWidget(), Qt::Key_Up);  // round from "Нет " to "3 "
        QCOMPARE(window->state().Route3[3].selected, true);
    }

    void spaceOnTheInfoButtonShowsTheAboutText()
    {
        control(ControlId::Command1)->setFocus();
        QTest::keyClick(control(ControlId::Command1), Qt::Key_Space);
        QCOMPARE(window->state().Info, kAboutText);
    }

    void theLongestTextsFitTheInfoPanel()
    {
        auto* info = control<QLabel>(ControlId::Info);
        for (std::string_view t : {kAboutText, kEntrance_FGYS}) {
            const QString s = qtText(t);
            const QRect inside = info->contentsRect().adjusted(info->margin(), info->margin(), -info->margin(), -info->margin());
            const QRect needed = info->fontMetrics().boundingRect(inside, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
            QVERIFY2(needed.height() <= inside.height(), qPrintable(QString("needs %1 px of %2").arg(needed.height()).arg(inside.height())));
        }
    }

    void everyCaptionFitsItsControl()
    {
        for (const ControlGeometry& c : kControls) {
            auto* button = qobject_cast<QAbstractButton*>(window->controlWidget(c.id));
            if (!button)
                continue;
            QVERIFY2(button->sizeHint().width() <= button->width(),
                     qPrintable(button->objectName() + QString(" needs %1 px").arg(button->sizeHint().width())));
        }
    }

    void aTickRepaintsOnlyTheFlashingLamp()
    {
        route(1, 2, 0);
        QTimer* timer1 = window->flashingTimer(TimerId::Timer1);
        QVERIFY(timer1->isActive());
        QCOMPARE(timer1->interval(), 1000);
        QVERIFY(!window->flashingTimer(TimerId::Timer4)->isActive());
        timer1->stop();  // from here the test drives the ticks itself, however slowly it runs
        QCoreApplication::processEvents();
        PaintSpy spy(window.get());
        window->deliver({EventKind::Tick, slot(TimerId::Timer1)});
        QCoreApplication::processEvents();
        QVERIFY(!spy.painted.isEmpty());
        // Nothing outside the lamp (QRegion::contains(QRect) would only ask for an overlap).
        QVERIFY((spy.painted - ui::lampRepaintRect(Light0(0))).isEmpty());
        QCOMPARE(picture().pixelColor(centreOf(Light0(0))), QColor(0x40, 0x40, 0x40));
        window->deliver({EventKind::Tick, slot(TimerId::Timer1)});
        QCOMPARE(picture().pixelColor(centreOf(Light0(0))), QColor(255, 255, 0));

        click(ControlId::Route1_0);  // reset stops every timer
        for (TimerId t : kTimers)
            QVERIFY(!window->flashingTimer(t)->isActive());
    }

    void everyControlIsNamedByItsCaption()
    {
        for (const ControlGeometry& c : kControls) {
            if (c.id == ControlId::Scheme || c.id == ControlId::Heading || c.id == ControlId::Info)
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window->controlWidget(c.id));
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), qtText(c.caption));
        }
        click(ControlId::Route1_2);
        click(ControlId::Route2_0);
        QCOMPARE(QAccessible::queryAccessibleInterface(control(ControlId::Route1_0))->text(QAccessible::Name),
                 QString::fromUtf8("Сброс"));
    }

    void eachKindOfControlHasItsRole()
    {
        // What a screen reader calls a control. The options are radio buttons although each group
        // is a QButtonGroup of its own, and their action is a click that reaches the dialogue.
        constexpr std::pair<ControlKind, QAccessible::Role> kRoles[] = {
            {ControlKind::Label, QAccessible::StaticText},         {ControlKind::Frame, QAccessible::Grouping},
            {ControlKind::OptionButton, QAccessible::RadioButton}, {ControlKind::CheckBox, QAccessible::CheckBox},
            {ControlKind::PushButton, QAccessible::Button},
        };
        for (const ControlGeometry& c : kControls) {
            if (c.id == ControlId::Scheme)
                continue;
            const auto* row = std::find_if(std::begin(kRoles), std::end(kRoles), [&c](const auto& r) { return r.first == c.kind; });
            QCOMPARE(QAccessible::queryAccessibleInterface(window->controlWidget(c.id))->role(), row->second);
        }
        const auto act = [this](ControlId id, const QString& action) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control(id));
            QVERIFY(iface->actionInterface()->actionNames().contains(action));
            iface->actionInterface()->doAction(action);
        };
        act(ControlId::Route1_1, QAccessibleActionInterface::pressAction());
        QCOMPARE(control<QLabel>(ControlId::Info)->text(), QString::fromUtf8("Укажите путь приема."));
        QVERIFY(control(ControlId::Route2_1)->isEnabled());
        act(ControlId::Option3, QAccessibleActionInterface::toggleAction());
        QVERIFY(!control<QCheckBox>(ControlId::Option3)->isChecked());
        QVERIFY(control(ControlId::Info)->isHidden());
    }

    void theSignalsAreAccessibleElements()
    {
        const auto signalsOf = [this] {
            QMap<QString, QString> found;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window.get());
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface* child = iface->child(i);
                if (child && child->role() == QAccessible::Graphic && iface->indexOfChild(child) == i &&
                    !child->rect().isEmpty() && child->parent() == iface)
                    found[child->text(QAccessible::Name)] = child->text(QAccessible::Description);
            }
            return found;
        };
        QMap<QString, QString> rest = signalsOf();
        QCOMPARE(rest.size(), 6);
        QCOMPARE(rest.value(QString::fromUtf8("1")), qtText(kPreEntrance_Y));
        QCOMPARE(rest.value(QString::fromUtf8("НII")), qtText(kMeaningRed));
        route(1, 2, 1);
        QCOMPARE(signalsOf().value(QString::fromUtf8("НII")), qtText(kExit_FYY));
    }

    void theInfoPanelAnnouncesEachNewText()
    {
        announced.clear();
        QAccessible::installUpdateHandler(recordAccessibilityEvent);
        click(ControlId::Command1);
        QCOMPARE(QAccessible::queryAccessibleInterface(control(ControlId::Info))->text(QAccessible::Name),
                 qtText(kAboutText));
        click(ControlId::Route1_1);
        QAccessible::installUpdateHandler(nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(control(ControlId::Info))->text(QAccessible::Name),
                 QString::fromUtf8("Укажите путь приема."));
        // Qt hands accessibility events on only while an assistive-technology bridge is active;
        // the test screen_reader starts one and counts the events as a screen reader receives them.
        if (!QAccessible::isActive())
            QSKIP("no assistive technology is listening on this display; the panel's name was checked");
        int names = 0;
        for (const auto& [object, type] : announced)
            names += object == control(ControlId::Info) && type == QAccessible::NameChanged;
        QCOMPARE(names, 2);
    }

    void staysExactAtHigherScales_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }
    void staysExactAtHigherScales()
    {
        QFETCH(double, scale);
        route(1, 2, 1);
        QImage image((QSizeF(window->size()) * scale).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        window->render(&image);
        QCOMPARE(image.size(), QSize(qRound(1352 * scale), qRound(600 * scale)));
        // Lamps keep their colours at their scaled centres.
        for (const LampGeometry& g : kLampGeometry) {
            const QPointF c = QPointF(g.box.left + g.box.width / 2.0, g.box.top + g.box.height / 2.0) / kUnitsPerPixel * scale;
            QCOMPARE(image.pixelColor(c.toPoint()), expectedColour(window->state().lamp(g.id)));
        }
        // Segments keep their widths, scaled: 5 and 3 pixels become 10 and 6 at 200 %.
        const auto width = [&](const SegmentGeometry& g) {
            const int x = qRound((g.a.x + g.b.x) / 2.0 / kUnitsPerPixel * scale);
            const int y = qRound(g.a.y / double(kUnitsPerPixel) * scale);
            int n = 0;
            for (int dy = -12; dy <= 12; ++dy) {
                const QColor c = image.pixelColor(x, y + dy);
                n += isGreen(c) || isBlack(c);
            }
            return n;
        };
        QVERIFY(qAbs(width(geometryOf(Line2(3))) - 5 * scale) <= 1.0);  // the route over track II
        QVERIFY(qAbs(width(geometryOf(Line3(1))) - 3 * scale) <= 1.0);
        // Nothing clipped: the track lines run to their ends, the last control sits in the window.
        const int end = qRound(20160 / double(kUnitsPerPixel) * scale) - 2;
        QVERIFY(isBlack(image.pixelColor(end, qRound(4800 / double(kUnitsPerPixel) * scale))));
        const QRect button = ui::toPxRect(::lumenar::control(ControlId::Command1).box);
        QVERIFY(QRectF(QPointF(0, 0), QSizeF(window->size())).contains(QRectF(button)));
        for (const ControlGeometry& c : kControls)
            if (auto* b = qobject_cast<QAbstractButton*>(window->controlWidget(c.id)))
                QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
    }

    // The period of a timer that a handler switches off and on again counts from that click; an
    // event that leaves the timer alone does not restart it. The timer is given a long period
    // first, so no tick can restart it on its own however slowly this runs.
    void aTimerSwitchedOnAgainRestartsItsPeriod()
    {
        route(1, 1, 3);  // НI flashes by Timer7
        QTimer* timer7 = window->flashingTimer(TimerId::Timer7);
        QVERIFY(timer7->isActive());
        QCOMPARE(timer7->interval(), 1000);
        QCOMPARE(timer7->timerType(), Qt::PreciseTimer);
        timer7->start(60000);
        QTest::qWait(300);
        const int leftBefore = timer7->remainingTime();
        clickScheme(centreOf(kClickAreas[4]));  // an explanation: Timer7 keeps its period
        QVERIFY(timer7->remainingTime() <= leftBefore);
        QTest::qWait(300);
        const int leftBeforeRestart = timer7->remainingTime();
        click(ControlId::Route3_2);  // НI is darkened and lit anew: its period counts from now
        QVERIFY(timer7->isActive());
        QVERIFY2(timer7->remainingTime() > leftBeforeRestart,
                 qPrintable(QString("%1 ms left, %2 before").arg(timer7->remainingTime()).arg(leftBeforeRestart)));
    }

    // What the window asks the event loop to repaint after each kind of event, seen by a spy on
    // the real paint events: everything that changed, and nothing of the picture or the controls
    // that an event left alone.
    void eachKindOfEventRepaintsWhatItChanged()
    {
        const auto repaintedBy = [&](auto&& act) {
            for (TimerId t : kTimers)
                window->flashingTimer(t)->stop();  // no real tick may paint in between
            QCoreApplication::processEvents();
            PaintSpy spy(window.get());
            act();
            for (TimerId t : kTimers)
                window->flashingTimer(t)->stop();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return spy.painted;
        };
        const QRect options = ui::toPxRect(::lumenar::control(ControlId::Options).box);
        const auto mid = [](SegmentId id) { return midpointOf(geometryOf(id)); };

        QRegion r = repaintedBy([&] { click(ControlId::Route1_1); });
        QVERIFY(r.contains(mid(Line1(0))));
        QVERIFY(!r.contains(mid(Line2(0))));
        QVERIFY(!r.intersects(options));

        r = repaintedBy([&] { click(ControlId::Route2_1); });  // 1 -> II
        for (SegmentId id : {Line1(1), Line1(3), Pass(1), Line2(3)})
            QVERIFY2(r.contains(mid(id)), qPrintable(QString("segment %1").arg(id.slot)));
        for (LampId lamp : {Light1(0), Light1(2), Light1(3)})
            QVERIFY2(r.contains(centreOf(lamp)), qPrintable(QString("lamp %1").arg(lamp.slot)));
        QVERIFY(!r.contains(mid(Line3(1))));
        QVERIFY(!r.contains(centreOf(Light3(1))));
        QVERIFY(!r.contains(centreOf(Light2(1))));
        QVERIFY(!r.intersects(options));

        r = repaintedBy([&] { window->deliver({EventKind::Tick, slot(TimerId::Timer1)}); });
        QVERIFY(r.contains(centreOf(Light0(0))));
        QVERIFY((r - ui::lampRepaintRect(Light0(0))).isEmpty());

        r = repaintedBy([&] { clickScheme(centreOf(kClickAreas[1])); });  // an explanation
        QVERIFY(!r.contains(centreOf(Light1(0))));
        QVERIFY(!r.contains(mid(Line2(3))));

        r = repaintedBy([&] { click(ControlId::Option0); });  // hollow lamps
        for (const LampGeometry& g : kLampGeometry)
            QVERIFY2(r.contains(centreOf(g.id)), qPrintable(QString("lamp %1").arg(g.id.slot)));
        QVERIFY(!r.contains(mid(Line2(3))));

        r = repaintedBy([&] { click(ControlId::Option3); });  // designations greyed
        for (const LabelGeometry& d : kDesignations)
            QVERIFY(r.contains(centreOf(d.box)));
        QVERIFY(!r.contains(mid(Line2(3))));
    }

    // A disabled designation is drawn in the greyed text colour, not in the enabled one.
    void disabledDesignationsAreGreyed()
    {
        const QRect inner = ui::toPxRect(kDesignations[2].box).adjusted(2, 2, -2, -2);  // "НД" inside its border
        const auto darkest = [&] {
            const QImage image = picture();
            int least = 255;
            for (int y = inner.top(); y <= inner.bottom(); ++y)
                for (int x = inner.left(); x <= inner.right(); ++x)
                    least = std::min(least, qGray(image.pixel(x, y)));
            return least;
        };
        QVERIFY(darkest() < 60);
        click(ControlId::Option3);
        const QColor greyed = window->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(qGray(greyed.rgb()) > 100);
        QVERIFY2(qAbs(darkest() - qGray(greyed.rgb())) <= 12, qPrintable(QString::number(darkest())));
    }

    // The window printed as the student sees it (Ctrl+P prints it through the usual dialog): one
    // landscape A4 sheet, and every option's and check box's mark where the screen shows one.
    void printsTheWindowAsItIsSeen()
    {
        route(1, 2, 3);
        click(ControlId::Option1);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pdf = dir.filePath("window.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        ui::printWindow(window.get(), printer);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY2(info.waitForFinished(30000) && info.exitCode() == 0, "pdfinfo (poppler-utils) reads the file");
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 59[45](\\.\\d+)? pts \\(A4\\)")),
                 qPrintable(text));  // A4 in landscape
        QProcess render;
        render.start("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("sheet")});
        QVERIFY(render.waitForFinished(30000) && render.exitCode() == 0);
        const QImage sheet(dir.filePath("sheet.png"));
        QVERIFY(!sheet.isNull());
        // Where the window lies on the sheet: inside 10 mm margins (37.8 pixels at 96 dpi), as wide as fits.
        const double margin = 10 / 25.4 * 96;
        const double scale = std::min((sheet.width() - 2 * margin) / window->width(), (sheet.height() - 2 * margin) / window->height());
        const QImage screen = picture();
        const auto dark = [](QRgb c) { return qGray(c) < 110; };
        int marks = 0;
        for (ControlId id : {ControlId::Option0, ControlId::Option1, ControlId::Option2, ControlId::Option3, ControlId::Route1_0,
                             ControlId::Route1_1, ControlId::Route1_2, ControlId::Route3_0, ControlId::Route3_3}) {
            auto* button = qobject_cast<QAbstractButton*>(control(id));
            QStyleOptionButton option;
            option.initFrom(button);
            const bool box = qobject_cast<QCheckBox*>(button) != nullptr;
            const QRect indicator = button->style()->subElementRect(box ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                                                    &option, button);
            // Any dark pixel inside the indicator's border is its mark.
            const QRect inner = QRect(button->mapTo(window.get(), indicator.topLeft()), indicator.size()).adjusted(3, 3, -3, -3);
            const auto marked = [&](const QImage& image, double k, double at) {
                const QRect r(qFloor(at + inner.left() * k), qFloor(at + inner.top() * k), qCeil(inner.width() * k), qCeil(inner.height() * k));
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (dark(image.pixel(x, y)))
                            return true;
                return false;
            };
            const bool shown = marked(screen, 1, 0), printed = marked(sheet, scale, margin);
            QVERIFY2(shown == printed, qPrintable(QString("%1: %2 on screen, %3 on the sheet")
                                                      .arg(ui::toQString(controlName(id)), shown ? "marked" : "empty", printed ? "marked" : "empty")));
            marks += shown;
        }
        // Three boxes checked and "3 " selected; the selected start "1 " is disabled, its mark grey.
        QCOMPARE(marks, 4);
    }

    // The guide: "Справка" in the bottom row and F1 open it over the window, its text scrolls by
    // the keyboard, Escape and its button close it, and the focus comes back where it was. While it
    // is open the window takes no click.
    void theGuideOpensScrollsAndCloses()
    {
        auto* button = control<QPushButton>(ControlId::Guide);
        QCOMPARE(button->text(), QString::fromUtf8("Справка"));
        QVERIFY(button->isVisible() && button->isEnabled());
        const QRect below = control(ControlId::QuizToggle)->geometry();
        QVERIFY2(button->geometry().right() < below.left() && button->geometry().top() == below.top(),
                 "left of the check's toggle, in its row");

        for (const bool byKey : {false, true}) {
            control(ControlId::Option1)->setFocus(Qt::TabFocusReason);
            if (byKey)
                QTest::keyClick(control(ControlId::Option1), Qt::Key_F1);
            else
                click(ControlId::Guide);
            QTRY_VERIFY(window->guidePanel()->isVisible());
            QVERIFY(window->state().guideOpen);
            auto* text = window->guidePanel()->findChild<QTextBrowser*>("GuideText");
            QVERIFY(text);
            const QString plain = text->toPlainText();
            for (const GuideRow& row : kGuide)
                QVERIFY2(plain.contains(ui::toQString(row.text)), row.text.data());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text));
            QScrollBar* bar = text->verticalScrollBar();
            QVERIFY2(bar->maximum() > 0, "the guide is longer than its panel");
            QCOMPARE(bar->value(), 0);
            if (const QString shot = qEnvironmentVariable("LUMENAR_GUIDE_SCREENSHOT"); !shot.isEmpty() && byKey) {
                QTest::qWait(300);  // the panel painted on the screen, not only in its backing store
                QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, window->width(), window->height()).save(shot));
            }
            QTest::keyClick(text, Qt::Key_PageDown);
            QTRY_VERIFY(bar->value() > 0);
            QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
            QTRY_VERIFY2(bar->value() > bar->maximum() / 2 && text->viewport()->rect().contains(text->cursorRect()),
                         "Ctrl+End shows the guide's last line");
            // Behind the panel the window takes nothing.
            QVERIFY(!deliverable(window->state(), *eventOf(ControlId::Route1_1)));
            QVERIFY(!button->isEnabled());
            if (byKey)
                QTest::keyClick(text, Qt::Key_Escape);
            else
                QTest::mouseClick(window->guidePanel()->findChild<QPushButton*>("GuideClose"), Qt::LeftButton);
            QTRY_VERIFY(!window->guidePanel()->isVisible());
            QVERIFY(!window->state().guideOpen);
            QVERIFY(button->isEnabled());
            if (byKey)
                QTRY_COMPARE(window->focusWidget(), control(ControlId::Option1));
        }
    }

    // A change of the desktop's colours reaches the background, the labels and the picture alike.
    // On a dark desktop the controls keep the desktop's colours, and the railway picture takes the
    // standard light ground: every track at rest stands out from the ground beside it at 3 : 1 or more.
    void aDarkDesktopKeepsTheSchemeReadable()
    {
        const QPalette saved = QApplication::palette();
        QPalette dark = darkOf(saved);
        dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
        QCoreApplication::processEvents();
        const QImage image = picture();
        if (const QString shot = qEnvironmentVariable("LUMENAR_DARK_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(image.save(shot));

        int horizontal = 0;
        for (const SegmentGeometry& g : kSegmentGeometry) {
            if (g.a.y != g.b.y)
                continue;
            ++horizontal;
            const QPoint mid = midpointOf(g);
            const QRgb track = image.pixel(mid), beside = image.pixel(mid - QPoint(0, 5));
            const double ratio = contrastRatio(track & 0xFFFFFF, beside & 0xFFFFFF);
            QVERIFY2(ratio >= 3.0, qPrintable(QString("segment %1: %2 : 1 against the ground beside it").arg(g.id.slot).arg(ratio)));
        }
        QVERIFY(horizontal > 5);
        // Every lamp's outline against the ground above it: the most contrast across its top
        // edge, where the ring is darkest.
        for (const LampGeometry& g : kLampGeometry) {
            const QRect box = ui::toPxRect(g.box);
            const int x = centreOf(g.id).x();
            const QRgb ground = image.pixel(x, box.top() - 3) & 0xFFFFFF;
            double most = 1;
            for (int y = box.top() - 1; y <= box.top() + 2; ++y)
                most = std::max(most, contrastRatio(image.pixel(x, y) & 0xFFFFFF, ground));
            QVERIFY2(most >= 3.0, qPrintable(QString("lamp %1: %2 : 1").arg(g.id.slot).arg(most)));
        }
        QCOMPARE(control<QPushButton>(ControlId::Command1)->palette().color(QPalette::Button), QColor(0x32, 0x32, 0x32));
        QCOMPARE(control<QLabel>(ControlId::Heading)->palette().color(QPalette::Window), QColor(0x32, 0x32, 0x32));
    }

    // On a dark desktop every text of the window stands out from what is behind it at 4.5 : 1 or
    // more (3 : 1 large): the label, the caption or the title of every control shown and in use (a disabled one
    // is greyed on purpose), in the start-up state and with a route set.
    void aDarkDesktopKeepsEveryTextReadable()
    {
        const QPalette saved = QApplication::palette();
        QPalette dark = darkOf(saved);
        dark.setColor(QPalette::Base, QColor(0x32, 0x32, 0x32));
        dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
        QApplication::setPalette(dark);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
        QStringList faint;
        for (const bool routed : {false, true}) {
            if (routed)
                route(1, 2, 1);
            QCoreApplication::processEvents();
            const QImage image = picture();
            for (const ControlGeometry& c : kControls) {
                QWidget* w = window->controlWidget(c.id);
                if (!w->isVisible() || !w->isEnabled() || controlText(window->state(), c.id).empty())
                    continue;
                QRect area(w->mapTo(window.get(), QPoint(0, 0)), w->size());
                if (auto* frame = qobject_cast<QGroupBox*>(w)) {
                    QStyleOptionGroupBox option;
                    option.initFrom(frame);
                    option.text = frame->title();
                    option.subControls = QStyle::SC_GroupBoxLabel;
                    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
                    area = QRect(frame->mapTo(window.get(), title.topLeft()), title.size());
                }
                // What is behind is the commonest colour of the area; the text is drawn in the
                // widget's foreground colour.
                QHash<QRgb, int> count;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        ++count[image.pixel(x, y) & 0xFFFFFF];
                QRgb ground = 0;
                for (auto it = count.cbegin(); it != count.cend(); ++it)
                    if (it.value() > count.value(ground))
                        ground = it.key();
                const QRgb text = w->palette().color(QPalette::Active, w->foregroundRole()).rgb() & 0xFFFFFF;
                const double best = contrastRatio(text, ground);
                // Large text (14 points bold, 18 points) needs 3 : 1: the heading.
                const int px = w->font().pixelSize();
                const double least = px >= 24 || (w->font().bold() && px >= 19) ? 3.0 : 4.5;
                if (best < least)
                    faint << QString("%1: %2 : 1").arg(ui::toQString(controlName(c.id))).arg(best, 0, 'f', 2);
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
    }

    void followsTheDesktopsColoursWhenTheyChange()
    {
        const QPalette saved = QApplication::palette();
        const QColor oldFace = window->palette().color(QPalette::Window);
        QPalette desktop = saved;
        desktop.setColor(QPalette::Button, QColor(200, 220, 240));
        desktop.setColor(QPalette::Base, QColor(255, 250, 225));
        desktop.setColor(QPalette::Text, QColor(20, 20, 120));
        desktop.setColor(QPalette::Highlight, QColor(150, 30, 30));
        QApplication::setPalette(desktop);
        const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
        QCoreApplication::processEvents();
        const QImage image = picture();

        const QColor face(200, 220, 240);
        QCOMPARE(image.pixelColor(2, 2), face);
        QCOMPARE(control<QLabel>(ControlId::Heading)->palette().color(QPalette::Window), face);
        QCOMPARE(control<QLabel>(ControlId::Heading)->palette().color(QPalette::WindowText), QColor(150, 30, 30));
        const QRect info = ui::toPxRect(::lumenar::control(ControlId::Info).box);
        QCOMPARE(image.pixelColor(info.bottomRight() - QPoint(4, 4)), face);
        QCOMPARE(image.pixelColor(ui::toPxRect(kDesignations[2].box).topLeft() + QPoint(3, 3)), QColor(255, 250, 225));
        QCOMPARE(image.pixelColor(ui::toPxRect(geometryOf(Light0(0)).box).left() + 1, centreOf(Light0(0)).y()),
                 QColor(20, 20, 120));
        // The patch behind a track number takes the new face as well: no old colour around "I".
        const QRect number = ui::toPxRect(kTrackNumbers[0].label.box);
        int oldPixels = 0, newPixels = 0;
        for (int x = number.left() - 8; x <= number.right() + 8; ++x) {
            const QColor c = image.pixelColor(x, number.top() + 4);
            oldPixels += c == oldFace;
            newPixels += c == face;
        }
        QCOMPARE(oldPixels, 0);
        QVERIFY(newPixels > 10);
    }
};

QTEST_MAIN(WindowTest)
#include "test_window.moc"
