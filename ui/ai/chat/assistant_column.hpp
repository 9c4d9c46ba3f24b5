#pragma once
// The assistant's column of the workspace: the chat panel at the stored width
// with a drag handle over its right edge, or the 34-px rail when collapsed.
// Width and state come from the view store, which keeps "zorvi.ai.panel".

#include "ui/ai/chat/chat_panel.hpp"

#include <QWidget>

class QVariantAnimation;

namespace zorvi::ui::ai {

class AssistantRail;
class ResizeHandle;

class AssistantColumn : public QWidget {
    Q_OBJECT

public:
    AssistantColumn(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
                    ViewStore& view, ChatPlatform platform, QWidget* parent);

    ChatPanel& panel() const { return *panel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();

    ViewStore& view_;
    ChatPanel* panel_;
    AssistantRail* rail_;
    ResizeHandle* handle_;
    QVariantAnimation* widthAnimation_;
};

} // namespace zorvi::ui::ai
