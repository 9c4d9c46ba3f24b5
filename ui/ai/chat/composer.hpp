#pragma once
// The composer under the chat list: the selected node's chip, the attached
// images and mentioned nodes, the text field with its "@" mention list, the
// add-content menu, the 思考 toggle and the send or stop button. It keeps
// only the draft; everything else it reads from the stores.

#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/chat/composer_rules.hpp"
#include "ui/stores/document_store.hpp"

#include <QFrame>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace zorvi::ui::ai {

class ComposerEdit;
class StopButton;

// Opens the system's chooser for images and hands over the chosen paths.
using ImageChooser = std::function<void(QWidget* parent, std::function<void(QStringList)> chosen)>;
ImageChooser systemImageChooser();

class Composer : public QFrame {
    Q_OBJECT

public:
    Composer(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
             ImageChooser chooseImages, QWidget* parent);

    const std::vector<std::string>& images() const { return images_; }
    const std::vector<Mention>& mentions() const { return mentions_; }
    // The open mention list, shown by the panel above the box.
    QListWidget* mentionList() const { return mentionList_; }
    void attachImages(const std::vector<std::string>& urls);
    // Replaces the draft: a picture of the composer as the user left it.
    void setDraft(const std::string& text, std::vector<Mention> mentions,
                  std::vector<std::string> images);

signals:
    void sent();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void refreshSelection();
    void refreshAttachments();
    void onTextChanged();
    void onMentionKey(int key);
    void pickMention(int row);
    void closeMentions();
    void send();
    void chooseImages();
    bool canSend() const;
    bool visionModel() const;

    DocumentStore& documents_;
    ConversationStore& agent_;
    AiSettings& settings_;
    ImageChooser chooser_;

    std::vector<std::string> images_;
    std::vector<Mention> mentions_;
    std::optional<MentionQuery> query_;
    std::vector<Mention> candidates_;

    QFrame* selectionChip_;
    QFrame* box_;
    QLabel* selectionText_;
    QWidget* attachments_;
    QHBoxLayout* thumbnails_;
    QHBoxLayout* chips_;
    ComposerEdit* edit_;
    QToolButton* add_;
    QMenu* addMenu_;
    QAction* uploadImage_;
    QPushButton* thinking_;
    QPushButton* send_;
    StopButton* stop_;
    QListWidget* mentionList_;
};

} // namespace zorvi::ui::ai
