// Renders the desktop window in given states and writes a PNG of each, for the test that compares
// the window's pixels with the browser page's. Run on Qt's `offscreen` platform (no X server).
// Usage: render_window OUT_DIR < states, one state a line: "name<TAB>events", the events separated
// by blanks: route1:i route2:i route3:i option:i signal:i state:i command1 tick:t (t = 1..7), and
// for the knowledge check quiz (its toggle), aspect:signal.code, quizcheck, quiznext.
#include <iostream>
#include <sstream>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "actions/user_actions.h"
#include "quiz/quiz_offers.h"
#include "ui/trainer_window.h"

using namespace lumenar;

namespace {

bool deliverEvent(ui::TrainerWindow& window, const std::string& event)
{
    const auto colon = event.find(':');
    const std::string kind = event.substr(0, colon);
    const int i = colon == std::string::npos ? 0 : std::stoi(event.substr(colon + 1));
    if (kind == "tick") {
        window.deliver({EventKind::Tick, slot(static_cast<TimerId>(i))});
        return true;
    }
    if (kind == "route1") window.deliver({EventKind::Route1, i});
    else if (kind == "route2") window.deliver({EventKind::Route2, i});
    else if (kind == "route3") window.deliver({EventKind::Route3, i});
    else if (kind == "option") window.deliver({EventKind::Option, i});
    else if (kind == "signal") window.deliver({EventKind::Designation, i});
    else if (kind == "state") window.deliver({EventKind::Lamps, i});
    else if (kind == "command1") window.deliver({EventKind::Command1});
    else if (kind == "quiz") window.deliver({EventKind::QuizToggle});
    else if (kind == "quizcheck") window.deliver({EventKind::QuizCheck});
    else if (kind == "quiznext") window.deliver({EventKind::QuizNext});
    else if (kind == "aspect") {  // aspect:signal.code
        const int code = std::stoi(event.substr(event.find('.') + 1));
        window.deliver({EventKind::QuizAspect, i, code});
    }
    else return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: render_window OUT_DIR < states\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty())
            continue;
        const auto tab = line.find('\t');
        const std::string name = line.substr(0, tab);
        ui::TrainerWindow window;
        window.show();
        std::istringstream events(tab == std::string::npos ? "" : line.substr(tab + 1));
        for (std::string e; events >> e;)
            if (!deliverEvent(window, e)) {
                std::cerr << "render_window: unknown event " << e << "\n";
                return 2;
            }
        QApplication::processEvents();
        const QString file = out.filePath(QString::fromStdString(name) + ".png");
        if (!window.grab().toImage().save(file)) {
            std::cerr << "render_window: cannot write " << file.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
