#include "editing/list_editor_dialog.h"

#include "platform/twips.h"
#include "session/session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

// The list text with CR LF line ends, shown with the text box's own line ends.
QString shown_text(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString list_text(const QString& shown) {
    QString text = shown;
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

constexpr double button_top = 4605;
constexpr double button_height = 345;

}  // namespace

Form2::Form2(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form2"));
    setModal(true);
    setFixedSize(twips_to_pixels(6495), twips_to_pixels(5025));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    create_controls();
    connect_controls();
}

void Form2::create_controls() {
    Text1 = place(new QPlainTextEdit(this), "Text1", 60, 60, 6345, 4485);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette white = Text1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Text1->setPalette(white);
    Combo1 = place(new QComboBox(this), "Combo1", 60, button_top, 1500, button_height);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    const std::pair<QPushButton**, std::array<const char*, 3>> buttons[] = {
        {&ListOpen, {"ListOpen", "Öppna", "Öppna lista"}},
        {&Listskrivut, {"Listskrivut", "Skriv ut", "Skriv ut visad lista"}},
        {&Command1, {"Command1", "Sortera", "Sortera listan i bokstavsordning"}},
        {&ListOK, {"ListOK", "OK", "Klicka OK för varje lista som ändrats"}},
        {&ListAvbryt, {"ListAvbryt", "Stäng", ""}},
        {&Listhelp, {"Listhelp", "Hjälp", ""}},
    };
    double left = 1620;
    for (const auto& [button, texts] : buttons) {
        *button = place(new QPushButton(QString::fromUtf8(texts[1]), this), texts[0], left, button_top, 750,
                        button_height);
        (*button)->setToolTip(QString::fromUtf8(texts[2]));
        (*button)->setAutoDefault(false);
        left += 795;
    }
}

void Form2::connect_controls() {
    connect(Text1, &QPlainTextEdit::textChanged, this,
            [this] { edit_list_text(state, list_text(Text1->toPlainText())); });
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { Combo1_change(text); });
    connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1_change(Combo1->itemText(index)); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_click(); });
    connect(ListOpen, &QPushButton::clicked, this, [this] { ListOpen_click(); });
    connect(Listskrivut, &QPushButton::clicked, this, [this] { Listskrivut_click(); });
    connect(ListOK, &QPushButton::clicked, this, [this] { ListOK_click(); });
    connect(ListAvbryt, &QPushButton::clicked, this, [this] { ListAvbryt_click(); });
    connect(Listhelp, &QPushButton::clicked, this, [this] { show_list_editor_help(session_); });
}

bool Form2::show_list(int list_kind) {
    open_list_editor(session_, state, list_kind);
    closed_by_close_box_ = false;
    show_state();
    exec();
    return !closed_by_close_box_;
}

void Form2::activation() {
    run([this] { activate_list_editor(session_, state); });
}

void Form2::Combo1_change(const QString& text) {
    run([this, text] { switch_list(session_, state, text); });
}

void Form2::Command1_click() {
    run([this] { sort_list_text(session_, state); });
}

void Form2::ListOpen_click() {
    run([this] { open_list_file(session_, state); });
}

void Form2::Listskrivut_click() { print_list_text(session_, state); }

void Form2::ListOK_click() {
    run([this] { apply_list_editor(session_, state); });
}

void Form2::ListAvbryt_click() {
    run([this] { close_list_editor(session_, state); });
    done(QDialog::Accepted);
}

void Form2::closeEvent(QCloseEvent* event) {
    bool closing = true;
    run([this, &closing] { closing = close_box_list_editor(session_, state); });
    if (!closing) {
        event->ignore();
        return;
    }
    closed_by_close_box_ = true;
    event->accept();
    done(QDialog::Rejected);
}

void Form2::reject() { close(); }

void Form2::run(const std::function<void()>& step) {
    step();
    show_state();
}

void Form2::show_state() {
    setWindowTitle(state.caption);
    if (list_text(Text1->toPlainText()) != state.text) {
        const QSignalBlocker blocker(Text1);
        Text1->setPlainText(shown_text(state.text));
    }
    {
        const QSignalBlocker blocker(Combo1);
        QStringList items;
        for (int i = 0; i < Combo1->count(); ++i) items << Combo1->itemText(i);
        if (items != state.combo_items) {
            Combo1->clear();
            Combo1->addItems(state.combo_items);
        }
        if (Combo1->currentText() != state.combo_text) Combo1->setEditText(state.combo_text);
    }
    ListOpen->setEnabled(state.open_enabled);
}
