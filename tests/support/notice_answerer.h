#pragma once

#include <vector>

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

namespace windows::testing {

// What a notice showed before the answerer pressed its button.
struct SeenNotice {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

// Presses OK on every modal notice as soon as it shows, as a pupil would, and
// remembers what it showed. It reacts to the notice's own show event, so it
// costs no waiting, which matters over thousands of model sequences.
class NoticeAnswerer final : public QObject {
public:
    NoticeAnswerer();
    ~NoticeAnswerer() override;
    NoticeAnswerer(const NoticeAnswerer&) = delete;
    NoticeAnswerer& operator=(const NoticeAnswerer&) = delete;

    const std::vector<SeenNotice>& seen() const { return seen_; }
    std::vector<QString> texts() const;
    // The texts seen since the last call.
    std::vector<QString> takeTexts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<SeenNotice> seen_;
};

} // namespace windows::testing
