#include "ap/messagesink.h"

#include "win/codepage.h"

#include <cstdio>

namespace plat {

Answer MessageSink::post(MessageKind kind, const std::wstring& text, const std::wstring& caption,
                         unsigned flags, int defaultAnswer)
{
  Answer answer{defaultAnswer, false};
  const bool asks = kind == MessageKind::MessageBox || kind == MessageKind::Dialog;
  if (asks && !m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  }
  m_messages.push_back({kind, text, caption, flags, asks ? answer.code : 0});
  if (m_echo) {
    const std::string t = toUtf8KeepingBytes(text);
    if (kind == MessageKind::CommandLine) {
      std::fputs(t.c_str(), stderr);
    } else {
      const std::string c = toUtf8KeepingBytes(caption);
      std::fprintf(stderr, "[%s] %s\n", c.empty() ? "message" : c.c_str(), t.c_str());
    }
  }
  return answer;
}

std::wstring MessageSink::commandLineText() const
{
  std::wstring out;
  for (const auto& m : m_messages)
    if (m.kind == MessageKind::CommandLine) out += m.text;
  return out;
}

void MessageSink::clear()
{
  m_messages.clear();
  m_answers.clear();
}

MessageSink& messageSink()
{
  static MessageSink sink;
  return sink;
}

}  // namespace plat
