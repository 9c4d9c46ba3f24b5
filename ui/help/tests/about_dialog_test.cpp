// The About card: opened and closed by the view store, the hidden switch
// counted with a clock moved by hand, and the mail link with its fall-back.
#include "ui/help/about_dialog.hpp"
#include "ui/help/help_texts.hpp"
#include "ui/help/tests/help_fixture.hpp"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace zorvi::ui::help {
namespace {

using namespace std::chrono_literals;

// Records the links the system would have opened.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // While this object lives, QDesktopServices hands it mailto links, so no mail program starts
    // during a test.
    UrlCatcher() { QDesktopServices::setUrlHandler("mailto", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
    std::vector<QString> opened;

public slots:
    // Has to be a slot with this name, since Qt calls it by the name given to setUrlHandler.
    void open(const QUrl& url) { opened.push_back(url.toString()); }
};

// The dialog keeps references to the trace and the clock, so both are declared before it and
// outlive it.
class AboutDialogTest : public testing::HelpWidgetTest {
protected:
    ai::AssistantTrace trace;
    // The starting point is arbitrary; the click counter looks only at differences between times.
    FixedClock clock{std::chrono::system_clock::time_point{} + 1000h};
    AboutDialog dialog{view, trace, commands, clock, &window};

    QLabel* version() { return find<QLabel>(dialog, "aboutVersion"); }
    std::string versionText() { return version()->text().toStdString(); }

    // Clicks the version line `times` times, `gap` apart.
    void clickVersion(int times, std::chrono::milliseconds gap) {
        // The clock moves before each click, so the gap also separates the first click from the
        // last one of an earlier call.
        for (int i = 0; i < times; ++i) {
            clock.time += gap;
            click(version());
        }
    }

    void open() {
        view.setAboutOpen(true);
        drainEvents();
    }
};

TEST_F(AboutDialogTest, FollowsTheViewStore) {
    EXPECT_FALSE(dialog.isVisible());
    open();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.card()->width(), 340);
    EXPECT_EQ(dialog.card()->accessibleName(), "关于 Zorvi");
    // Full equality also shows that no trace note is attached before the switch is used.
    EXPECT_EQ(versionText(), "事故树（FTA）分析 · v" ZORVI_VERSION);
    EXPECT_EQ(find<QPushButton>(dialog, "aboutMail")->text().toStdString(), text::contactEmail);

    click(find<QPushButton>(dialog, "aboutClose"));
    EXPECT_FALSE(view.aboutOpen());
    EXPECT_FALSE(dialog.isVisible());

    open();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(view.aboutOpen());

    open();
    // A point this near the corner lies outside the centred card.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(view.aboutOpen()) << "a click on the backdrop closes";
}

TEST_F(AboutDialogTest, SevenClicksASecondApartSwitchTheTraceOnThenOff) {
    open();
    // Leaves the count at 6, one short of firing, so neither the trace nor the line may change
    // yet.
    clickVersion(6, 1s);
    EXPECT_FALSE(trace.enabled());
    EXPECT_EQ(versionText().find("调试"), std::string::npos);

    clickVersion(1, 1s);
    EXPECT_TRUE(trace.enabled());
    // The label's text is HTML, so the note is followed by its closing tag.
    EXPECT_TRUE(versionText().ends_with("调试已开启</span>")) << versionText();

    // Firing set the count back to 0, so it takes seven more clicks, not one, to switch again.
    clickVersion(7, 1s);
    EXPECT_FALSE(trace.enabled());
    EXPECT_TRUE(versionText().ends_with("调试已关闭</span>")) << versionText();
}

TEST_F(AboutDialogTest, APauseRestartsTheCount) {
    open();
    clickVersion(6, 100ms);
    // Two seconds exceed the 1500 ms limit, so the count falls from 6 to 1. The next five clicks
    // bring it to 6 and the last one to 7, which fires.
    clickVersion(1, 2s);
    EXPECT_FALSE(trace.enabled()) << "the click after the pause counts as the first";
    clickVersion(5, 100ms);
    EXPECT_FALSE(trace.enabled());
    clickVersion(1, 100ms);
    EXPECT_TRUE(trace.enabled()) << "seven quick clicks after the pause";
}

TEST_F(AboutDialogTest, TheNoteLastsUntilTheDialogOpensAgain) {
    open();
    clickVersion(7, 200ms);
    ASSERT_TRUE(trace.enabled());
    // Closing and opening again clears the dialog's switched_ flag, while the trace belongs to the
    // fixture and is not touched.
    view.setAboutOpen(false);
    open();
    EXPECT_EQ(versionText(), "事故树（FTA）分析 · v" ZORVI_VERSION);
    EXPECT_TRUE(trace.enabled()) << "closing leaves the trace as it is";
}

TEST_F(AboutDialogTest, MailGoesThroughTheHostOrFallsBackToTheSystem) {
    // Must exist before the click, so that a link wrongly sent to the system would be recorded.
    UrlCatcher system;
    open();
    click(find<QPushButton>(dialog, "aboutMail"));
    ASSERT_EQ(fake.argsOf("open_url").size(), 1u);
    EXPECT_EQ(fake.argsOf("open_url")[0]["url"], "mailto:support@zorvi.cn");
    EXPECT_TRUE(system.opened.empty());

    // With the host reporting a failure, the link must reach the system too. The host is still
    // asked first, so its call count rises to 2.
    fake.openUrlFailure = "无法打开链接";
    click(find<QPushButton>(dialog, "aboutMail"));
    EXPECT_EQ(fake.argsOf("open_url").size(), 2u);
    EXPECT_EQ(system.opened, std::vector<QString>{"mailto:support@zorvi.cn"});
}

} // namespace
} // namespace zorvi::ui::help

#include "about_dialog_test.moc"
