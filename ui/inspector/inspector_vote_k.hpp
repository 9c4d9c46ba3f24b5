#pragma once
// The k editor of a vote gate: a number field with ▲ and ▼ beside it and
// "/ n" after it. Every proposed value goes through the same rule
// (voteKFor) before it is committed.

#include <QWidget>
#include <optional>

class QLineEdit;
class QPushButton;
class QLabel;

namespace zorvi::ui {

class VoteKEditor : public QWidget {
    Q_OBJECT

public:
    explicit VoteKEditor(QWidget* parent = nullptr);

    // Shows the gate's k and its number of inputs n.
    void showValue(int k, int inputs);

signals:
    // The value to commit, already clamped to 1..n.
    void committed(int k);

private:
    void propose(std::optional<long long> value, bool typed);
    void onTextEdited(const QString& text);
    void showK();

    QLineEdit* field_;
    QPushButton* up_;
    QPushButton* down_;
    QLabel* total_;
    int k_ = 1;
    int inputs_ = 0;
    bool committingTyped_ = false;
};

} // namespace zorvi::ui
