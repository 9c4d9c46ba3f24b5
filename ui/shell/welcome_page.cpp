/*
 * Builds the start page once, in the constructor: a centred column with a header, two lists of
 * clickable rows and a footer, whose clicks go to ShellActions. Two parts are filled again later.
 * The recent list is rebuilt when the page is shown or the store changes while it is visible, and
 * the provider name is set again when the assistant's status changes. Both refresh methods use
 * their member widgets unchecked, so the constructor has to create these before it calls or
 * connects them.
 */
#include "ui/shell/welcome_page.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/shell/hover_tip.hpp"
#include "ui/shell/relative_time.hpp"
#include "ui/shell/row_button.hpp"
#include "ui/shell/shell_style.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <chrono>

namespace zorvi::ui {

using shell_style::iconPixmap;

namespace {

// The transparent background lets the hover fill of the row behind show through. Most callers pass
// no parent, because the layout that takes the label gives it one.
QLabel* label(const QString& text, double px, std::string_view ink, int weight = QFont::Normal,
              QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setFont(style::uiFont(px, weight));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(qtString(ink)));
    return l;
}

QLabel* iconLabel(Icon icon, int size, std::string_view ink) {
    auto* l = new QLabel;
    l->setPixmap(iconPixmap(icon, size, ink));
    l->setFixedSize(size, size);
    l->setStyleSheet("background: transparent;");
    return l;
}

// The style is passed on with its {name} colour placeholders still in it, whereas plain labels on
// this page run theirs through style::styleSheet first.
RowButton* rowButton(const char* objectName, const QString& style) {
    return new RowButton(objectName, style);
}

// Constructing the layout with `owner` installs it there. A widget holds one layout, so call this
// once for each owner.
QHBoxLayout* rowLayout(QWidget* owner, QMargins margins, int spacing) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    return row;
}

// An unknown key gets the gear, so a new template needs no entry here to be shown.
Icon templateIcon(std::string_view key) {
    if (key == "fire") return Icon::Flame;
    if (key == "shock") return Icon::Bolt;
    if (key == "poison") return Icon::Warning;
    return Icon::Gear;
}

// The product's mark, painted: a dark tile with the tree icon in the accent.
QLabel* logo() {
    // At a pixel ratio of 2 the 104 px pixmap measures 52 × 52 in painter units, which the drawing
    // below uses. The ratio has to be set before the painter opens.
    QPixmap pixmap(104, 104);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap starts with undefined content, so it is cleared before the rounded tile leaves
    // its corners open.
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the label takes the pixmap.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(draw::cssColor(palette::brand));
        painter.drawRoundedRect(QRectF(0, 0, 52, 52), 12, 12);
        painter.drawPixmap(11, 11, iconPixmap(Icon::Tree, 30, palette::productMark));
    }
    auto* l = new QLabel;
    l->setObjectName("logo");
    l->setPixmap(pixmap);
    l->setFixedSize(52, 52);
    l->setAccessibleName("Zorvi");
    return l;
}

} // namespace

WelcomePage::WelcomePage(ShellActions& actions, const Clock& clock, QWidget* parent)
    : QScrollArea(parent)
    , actions_(actions)
    , clock_(clock) {
    setObjectName("welcomePage");
    setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the viewport; the stretches below then have spare width to share.
    setWidgetResizable(true);
    // The selector names this one object, so the rule does not cascade to the widgets inside.
    setStyleSheet("QScrollArea#welcomePage { background: white; }");

    auto* page = new QWidget;
    page->setObjectName("welcomeContent");
    page->setStyleSheet("QWidget#welcomeContent { background: white; }");
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(24, 70, 24, 40);
    auto* content = new QWidget;
    content->setMaximumWidth(820);
    // The content takes 92 of 94 parts until it meets its maximum of 820, and the sides share what
    // is left. A page 1200 wide has 1152 inside the margins, so the content stops at 820 and each
    // side gets 166.
    outer->addStretch(1);
    outer->addWidget(content, 92);
    outer->addStretch(1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(logo());
    auto* names = new QVBoxLayout;
    names->setSpacing(6);
    QLabel* name = label("Zorvi", 38, palette::brand, QFont::ExtraBold);
    // The font is read back from the label to keep its size and weight while the letter spacing is
    // added.
    QFont nameFont = name->font();
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    name->setFont(nameFont);
    names->addWidget(name);
    QLabel* version = label(QStringLiteral("事故树分析 · v1.0"), 12, palette::ink3);
    version->setFont(style::monoFont(12));
    names->addWidget(version);
    header->addLayout(names);
    header->addStretch(1);
    column->addLayout(header);
    QLabel* tagline =
        label(QStringLiteral("绘制 · 计算 · AI 辅助分析 · 出图——您的个人安全评价助理"), 13.5,
              palette::ink2);
    // 68 is the 52 px logo plus the 16 px header spacing, which lines the tagline up with the
    // name.
    tagline->setContentsMargins(68, 10, 0, 0);
    column->addWidget(tagline);
    column->addSpacing(44);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(56);
    column->addLayout(columns);

    // Left: start links and recent files.
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    columns->addLayout(left, 1);
    left->addWidget(label(QStringLiteral("开始"), 15, palette::ink, QFont::DemiBold));
    left->addSpacing(14);
    // Keeping the action as a member pointer lets one loop build and connect every row.
    struct StartLink {
        const char* objectName;
        Icon icon;
        QString title;
        QString note;
        void (ShellActions::*action)();
    };
    const StartLink links[] = {
        {"startBlank", Icon::NewFile, QStringLiteral("新建空白项目"),
         QStringLiteral("从顶事件手动绘制"), &ShellActions::newTab},
        {"startAi", Icon::Sparkle, QStringLiteral("AI 生成事故树"),
         QStringLiteral("输入事故描述生成草稿"), &ShellActions::newTab},
        {"startOpen", Icon::Open, QStringLiteral("打开项目…"), QStringLiteral(".zorvi 文件"),
         &ShellActions::open},
    };
    for (const StartLink& link : links) {
        RowButton* button =
            rowButton(link.objectName, "QAbstractButton { background: transparent; border: none;"
                                       " border-radius: 6px; text-align: left; }"
                                       " QAbstractButton:hover { background: {accentSoft}; }");
        button->setAccessibleName(link.title);
        QHBoxLayout* row = rowLayout(button, {8, 5, 8, 5}, 8);
        row->addWidget(iconLabel(link.icon, 16, palette::accent));
        row->addWidget(label(link.title, 13.5, palette::accent));
        row->addWidget(label(link.note, 11.5, palette::ink3));
        row->addStretch(1);
        left->addWidget(button);
        connect(button, &QAbstractButton::clicked, &actions_, link.action);
    }
    left->addSpacing(30);
    left->addWidget(label(QStringLiteral("最近"), 15, palette::ink, QFont::DemiBold));
    left->addSpacing(14);
    // The recent rows get a layout of their own, so refreshRecent can empty it without touching
    // the headings and links around it.
    recentList_ = new QVBoxLayout;
    recentList_->setSpacing(0);
    left->addLayout(recentList_);
    // Takes up the spare height, so the rows stay packed at the top when the other column is
    // taller.
    left->addStretch(1);

    // Right: templates.
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    columns->addLayout(right, 1);
    QLabel* templatesHeading =
        label(QStringLiteral("从模板开始"), 15, palette::ink, QFont::DemiBold);
    right->addWidget(templatesHeading);
    right->addSpacing(4);
    for (const TemplateInfo& info : templateList()) {
        RowButton* card = rowButton(
            "templateCard",
            QStringLiteral("QAbstractButton { background: white; border: 1px solid {line};"
                           " border-radius: 9px; text-align: left; }"
                           " QAbstractButton:hover { border-color: {accent}; }"));
        card->setAccessibleName(qtString(info.name));
        QHBoxLayout* row = rowLayout(card, {14, 12, 14, 12}, 12);
        auto* tile = new QLabel;
        tile->setFixedSize(34, 34);
        tile->setAlignment(Qt::AlignCenter);
        tile->setPixmap(iconPixmap(templateIcon(info.key), 18, palette::ink2));
        tile->setStyleSheet(style::styleSheet(QStringLiteral(
            "background: {panel}; border: 1px solid {hairline}; border-radius: 8px;")));
        row->addWidget(tile);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(label(qtString(info.name), 13, palette::ink, QFont::DemiBold));
        texts->addWidget(label(qtString(info.category), 11, palette::ink3));
        row->addLayout(texts);
        row->addStretch(1);
        right->addWidget(card);
        // The lambda keeps its own copy of the key, as it outlives this pass over the template
        // list.
        const std::string key(info.key);
        connect(card, &QAbstractButton::clicked, this,
                [this, key] { actions_.newFromTemplate(key); });
    }
    right->addStretch(1);

    // Footer.
    column->addSpacing(40);
    auto* footer = new QHBoxLayout;
    RowButton* settings =
        rowButton("settingsButton", "QAbstractButton { background: transparent; border: none; }");
    QHBoxLayout* settingsRow = rowLayout(settings, {0, 0, 0, 0}, 0);
    settingsRow->addWidget(iconLabel(Icon::Gear, 14, palette::ink3));
    settingsRow->addWidget(label(QStringLiteral(" 设置"), 12.5, palette::ink3));
    settings->setAccessibleName(QStringLiteral("设置"));
    footer->addWidget(settings);
    footer->addStretch(1);
    // A 6 px square with a 3 px corner radius comes out as a round dot.
    auto* providerDot = new QLabel;
    providerDot->setFixedSize(6, 6);
    providerDot->setStyleSheet(
        style::styleSheet(QStringLiteral("background: {ink3}; border-radius: 3px;")));
    footer->addWidget(providerDot);
    footer->addSpacing(6);
    provider_ = label(QString(), 12.5, palette::ink3);
    provider_->setObjectName("providerName");
    footer->addWidget(provider_);
    column->addLayout(footer);
    column->addStretch(1);

    // The scroll area takes ownership of the page. Qt wants the page's layout in place before this
    // call, so it comes after the building.
    setWidget(page);
    connect(settings, &QAbstractButton::clicked, this,
            [this] { actions_.view().setAiSettingsOpen(true); });
    // Hidden behind the workspace, the page waits for its next showing.
    connect(&actions_.store(), &DocumentStore::changed, this, [this] {
        if (isVisible()) refreshRecent();
    });
    connect(&actions_.assistant(), &AssistantStatus::changed, this, &WelcomePage::refreshProvider);
    // The signals report later changes only, so both parts are filled once here.
    refreshRecent();
    refreshProvider();
}

// Throws away every row and builds the list afresh from the store, rather than working out what
// changed.
void WelcomePage::refreshRecent() {
    // takeAt hands the layout item to the caller, hence the delete below. The item does not own
    // its widget, which has to be disposed of separately.
    while (QLayoutItem* item = recentList_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The row may be the one being clicked, so it goes later; until
            // then it must not stay drawn under its replacement.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const std::vector<RecentEntry>& recent = actions_.store().recentFiles();
    if (recent.empty()) {
        QLabel* empty =
            label(QStringLiteral("还没有最近项目 · 新建、打开或从模板开始"), 12.5, palette::ink3);
        empty->setObjectName("noRecent");
        recentList_->addWidget(empty);
        return;
    }
    // Milliseconds since the clock's epoch, as a double so that savedAt can be subtracted. With
    // now at 1,000,000 and a save at 940,000 the age is 60,000, or one minute.
    const double nowMs = static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch())
            .count());
    for (const RecentEntry& entry : recent) {
        RowButton* row =
            rowButton("recentFile", "QAbstractButton { background: transparent; border: none;"
                                    " border-radius: 6px; text-align: left; }"
                                    " QAbstractButton:hover { background: {well}; }");
        auto* texts = new QVBoxLayout(row);
        texts->setContentsMargins(8, 6, 8, 6);
        texts->setSpacing(1);
        const QString name = qtString(displayNameOf(entry.path));
        QLabel* nameLabel = label(name, 13, palette::ink);
        nameLabel->setObjectName("recentName");
        // Replaces the sheet set by label(), which has one fixed colour. The second rule applies
        // while the label's rowHover property is true.
        nameLabel->setStyleSheet(
            style::styleSheet(QStringLiteral("QLabel { color: {ink}; background: transparent; }"
                                             " QLabel[rowHover=\"true\"] { color: {accent}; }")));
        texts->addWidget(nameLabel);
        QLabel* path = label(qtString(entry.path), 11, palette::ink3);
        path->setFont(style::monoFont(11));
        // With no minimum and an ignored size hint, a long path is cut off instead of widening the
        // column. The tip below carries it in full.
        path->setMinimumWidth(0);
        path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(path);
        const QString when =
            qtString(relativeSaveTime(nowMs - entry.savedAt, localDateOf(entry.savedAt)));
        HoverTip::attach(row, qtString(entry.path) + QStringLiteral("\n") + when, TipAlign::Left)
            ->setObjectName("recentTip");
        row->setAccessibleName(name);
        recentList_->addWidget(row);
        // The row keeps its own copy of the path, because the store's list may change while the
        // row still exists.
        const std::string target = entry.path;
        connect(row, &QAbstractButton::clicked, this,
                [this, target] { actions_.openRecent(target); });
    }
}

// Store changes are skipped while the page is hidden, and the relative save times grow stale, so
// the list is rebuilt before the page appears.
void WelcomePage::showEvent(QShowEvent* event) {
    refreshRecent();
    QScrollArea::showEvent(event);
}

void WelcomePage::refreshProvider() {
    provider_->setText(qtString(actions_.assistant().providerName()));
}

} // namespace zorvi::ui
