#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

namespace windows::model_testing {

// Presses OK on every modal notice as soon as it shows, and remembers its
// text. Unlike a polling watcher it costs no waiting, which matters over
// thousands of sequences.
class NoticeAnswerer final : public QObject {
public:
    NoticeAnswerer() { QApplication::instance()->installEventFilter(this); }
    ~NoticeAnswerer() override { QApplication::instance()->removeEventFilter(this); }
    NoticeAnswerer(const NoticeAnswerer&) = delete;
    NoticeAnswerer& operator=(const NoticeAnswerer&) = delete;

    std::vector<std::string> takeSeen() { return std::exchange(seen_, {}); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                seen_.push_back(box->text().toStdString());
                // Queued, so the press lands inside the notice's own modal loop.
                QTimer::singleShot(0, box, [box] { pressOk(box); });
            }
        }
        return false;
    }

private:
    static void pressOk(QMessageBox* box) {
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            box->reject();
        }
    }

    std::vector<std::string> seen_;
};

} // namespace windows::model_testing
