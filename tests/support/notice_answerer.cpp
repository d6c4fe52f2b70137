#include "notice_answerer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace windows::testing {
namespace {

void pressOk(QMessageBox* box) {
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}

} // namespace

NoticeAnswerer::NoticeAnswerer() {
    QCoreApplication::instance()->installEventFilter(this);
}

NoticeAnswerer::~NoticeAnswerer() {
    QCoreApplication::instance()->removeEventFilter(this);
}

std::vector<QString> NoticeAnswerer::texts() const {
    std::vector<QString> result;
    for (const SeenNotice& notice : seen_) {
        result.push_back(notice.text);
    }
    return result;
}

std::vector<QString> NoticeAnswerer::takeTexts() {
    std::vector<QString> result = texts();
    seen_.clear();
    return result;
}

bool NoticeAnswerer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            QStringList buttons;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            seen_.push_back({box->windowTitle(), box->text(), box->icon(), buttons});
            // Queued, so the press lands inside the notice's own modal loop.
            QTimer::singleShot(0, box, [box] { pressOk(box); });
        }
    }
    return false;
}

} // namespace windows::testing
