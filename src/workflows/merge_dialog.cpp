#include "workflows/merge_dialog.h"

#include "workflows/file_set.h"
#include "workflows/merge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption, const QString& tooltip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Form17::Form17(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Lägg till scheman"));
    setModal(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setWordWrap(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

    Command1 = make_button(this, "Command1", QStringLiteral("Bläddra"),
                           QStringLiteral("Välj schema som skall läggas till"));
    Command2 = make_button(this, "Command2", QStringLiteral("Spara"),
                           QStringLiteral("Spara grundschemat med ovanstående tilläggslista innan tilläggen görs"));
    Command3 = make_button(this, "Command3", QStringLiteral("Slå ihop"),
                           QStringLiteral("Slå ihop listans schema(n) med grundschemat"));
    Command5 = make_button(this, "Command5", QStringLiteral("Avbryt"), QString());
    Command4 = make_button(this, "Command4", QStringLiteral("Hjälp"), QString());

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Command1, Command2, Command3, Command5, Command4}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    resize(560, 300);
    setFixedSize(size());

    connect(Command1, &QPushButton::clicked, this, [this] {
        if (browse_merge_list(session_)) show_merge_list();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (!store_merge_list(session_, Text1->toPlainText())) show_merge_list();
        save_timetable(session_);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        const bool go_on = accept_merge_list(session_, Text1->toPlainText());
        show_merge_list();
        if (go_on) accept();
    });
    connect(Command5, &QPushButton::clicked, this, &Form17::reject);
    connect(Command4, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("5.14 Slå ihop scheman"),
                                               QStringLiteral("6. Redigera lektioner"), 1);
    });
}

void Form17::reject() {
    session_.cancel_flag = true;
    QDialog::reject();
}

void Form17::showEvent(QShowEvent* event) {
    Label1->setText(session_.timetable_path.isEmpty()
                        ? QStringLiteral("Slå ihop följande schema(n) med befintligt schema")
                        : QStringLiteral("Slå ihop följande schema(n) med ") + session_.timetable_path);
    show_merge_list();
    QDialog::showEvent(event);
}

void Form17::show_merge_list() { Text1->setPlainText(merge_list_text(session_.settings)); }
