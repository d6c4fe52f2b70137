#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <vector>

namespace windows::testing {

// What a modal message box showed before the watcher pressed its button.
struct SeenNotice {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

// Answers every modal message box that opens while it lives: records it and
// presses its OK button, as a pupil would.
class NoticeWatcher {
public:
    NoticeWatcher() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }

    std::vector<SeenNotice> seen;

    std::vector<QString> texts() const {
        std::vector<QString> result;
        for (const auto& notice : seen) {
            result.push_back(notice.text);
        }
        return result;
    }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        QStringList buttons;
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        seen.push_back({box->windowTitle(), box->text(), box->icon(), buttons});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    QTimer timer_;
};

} // namespace windows::testing
