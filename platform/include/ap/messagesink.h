#pragma once
#include <deque>
#include <string>
#include <vector>

// Everything the host would show a user (command-line output, alerts,
// message boxes, dialogs) goes to one sink. cadhost echoes it; tests read it
// and script the answers a user would give. Nothing here ever blocks.
namespace plat {

enum class MessageKind { CommandLine, Alert, MessageBox, Dialog, Error };

struct Message {
  MessageKind kind;
  std::wstring text;
  std::wstring caption;
  unsigned flags = 0;  // message-box style bits for MessageBox, free for Dialog
  int answer = 0;      // what the box or dialog answered
};

// A scripted user answer: the button code and, for dialogs that have one,
// whether the check box ("do not show again") was ticked.
struct Answer {
  int code = 0;
  bool checked = false;
};

class MessageSink {
public:
  // Records a message. For boxes and dialogs the next scripted answer is
  // taken; without one, defaultAnswer is given.
  Answer post(MessageKind kind, const std::wstring& text, const std::wstring& caption = {},
              unsigned flags = 0, int defaultAnswer = 0);

  void scriptAnswer(Answer answer) { m_answers.push_back(answer); }
  void scriptAnswer(int code, bool checked = false) { m_answers.push_back({code, checked}); }
  std::size_t pendingAnswers() const { return m_answers.size(); }

  const std::vector<Message>& messages() const { return m_messages; }
  // All command-line output joined, in order.
  std::wstring commandLineText() const;
  void clear();

  // Echo every message to stderr as it arrives (cadhost sets this).
  void setEcho(bool echo) { m_echo = echo; }
  bool echo() const { return m_echo; }

private:
  std::vector<Message> m_messages;
  std::deque<Answer> m_answers;
  bool m_echo = false;
};

MessageSink& messageSink();

}  // namespace plat
