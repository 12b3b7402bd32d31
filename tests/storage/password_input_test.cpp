/*
 * Checks the ways a password comes in: from a file, from a terminal and from a dialog's text. The
 * terminal tests run the prompt on one end of a pseudo-terminal and play the user at the other.
 * Where a typist thread does the typing, it must be joined before the test looks at `prompt_seen_`
 * or reads the master side itself. These tests also compare the terminal's flags before and after,
 * since a prompt that left the echo off would spoil the user's session.
 */
#include "storage/password_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <string>
#include <thread>

#include "tests/support/file_helpers.h"
#include "tests/support/result_assertions.h"

namespace quindra {
namespace {

using testing::ReasonOf;
using testing::WriteBytes;

class PasswordFileTest : public ::testing::Test {
 protected:
  PasswordInput ReadFrom(std::string_view content) {
    const QString path = dir_.filePath(QStringLiteral("geslo.txt"));
    WriteBytes(path, content);
    return ReadPasswordFile(path);
  }

  QTemporaryDir dir_;
};

TEST_F(PasswordFileTest, TakesTheFirstLineWithoutItsEnd) {
  struct Case {
    std::string_view content;
    std::string_view password;
  };
  const Case cases[] = {
      {"geslo čšž", "geslo čšž"},
      {"geslo\n", "geslo"},
      {"geslo\r\n", "geslo"},
      {"geslo\nnaslednja vrstica\n", "geslo"},
      {" s presledki \n", " s presledki "},
  };
  for (const Case& c : cases) {
    const PasswordInput input = ReadFrom(c.content);
    ASSERT_TRUE(testing::Ok(input)) << c.content;
    EXPECT_EQ(input->View(), c.password) << c.content;
  }
  // The limit applies to the password without its line end: 1024 bytes and a CR LF pass, 1025
  // bytes do not.
  const std::string longest(kMaxPasswordSize, 'a');
  const PasswordInput longest_input = ReadFrom(longest + "\r\n");
  ASSERT_TRUE(testing::Ok(longest_input));
  EXPECT_EQ(longest_input->View(), longest);
}

TEST_F(PasswordFileTest, RefusesWhatHoldsNoPassword) {
  // An empty first line is refused as empty; the reader does not go on to the second.
  for (const std::string_view content : {"", "\n", "\r\ngeslo\n"}) {
    const QString reason = ReasonOf(ReadFrom(content));
    EXPECT_TRUE(reason.contains(QStringLiteral("geslo je prazno"))) << reason.toStdString();
  }
  const QString too_long = ReasonOf(ReadFrom(std::string(kMaxPasswordSize + 1, 'a') + "\n"));
  EXPECT_TRUE(too_long.contains(QStringLiteral("daljše od 1024 bajtov")));
  const QString missing = ReasonOf(ReadPasswordFile(dir_.filePath(QStringLiteral("ni.txt"))));
  EXPECT_TRUE(missing.startsWith(QStringLiteral("Datoteke z geslom »")));
}

// A pseudo-terminal stands for the user's terminal: what the program writes to it and what
// the terminal echoes both arrive at the master side.
class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(openpty(&master_, &terminal_, nullptr, nullptr, nullptr), 0); }
  void TearDown() override {
    // The thread uses `master_`, so it must end before the descriptors close; destroying a
    // std::thread that was not joined would also end the program.
    WaitForTypist();
    close(master_);
    close(terminal_);
  }

  // Types the keys once the prompt has appeared, as a user does.
  void TypeAfterPrompt(std::string keys) {
    // Keys sent while the echo is still on would show at the master side. Reading one byte at a
    // time leaves whatever follows the prompt for Shown(). The keys are captured by copy because
    // the thread outlives this call.
    typist_ = std::thread([this, keys] {
      std::string shown;
      char byte = 0;
      while (!shown.ends_with("Geslo: ") && read(master_, &byte, 1) == 1) shown += byte;
      prompt_seen_ = shown;
      write(master_, keys.data(), keys.size());
    });
  }

  void WaitForTypist() {
    if (typist_.joinable()) typist_.join();
  }

  std::string Shown() {
    std::string shown;
    const int flags = fcntl(master_, F_GETFL);
    // Without O_NONBLOCK the last read would wait for more output instead of ending the loop.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(master_, buffer, sizeof buffer)) > 0)
      shown.append(buffer, static_cast<std::size_t>(got));
    fcntl(master_, F_SETFL, flags);
    return shown;
  }

  tcflag_t LocalFlags() const {
    termios settings{};
    tcgetattr(terminal_, &settings);
    return settings.c_lflag;
  }

  int master_ = -1;
  int terminal_ = -1;
  std::thread typist_;
  std::string prompt_seen_;
};

bool InterruptHeld() {
  sigset_t mask;
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGINT) == 1;
}

TEST_F(TerminalTest, ReadsWithoutEchoAndRestoresTheTerminal) {
  const tcflag_t before = LocalFlags();
  ASSERT_FALSE(InterruptHeld());
  // Were the echo off from the start, finding the flags unchanged later would prove nothing.
  ASSERT_TRUE(before & ECHO);
  TypeAfterPrompt("skrivno geslo\n");
  const PasswordInput input = ReadPasswordFromTerminal(terminal_, terminal_, "Geslo: ");
  WaitForTypist();
  ASSERT_TRUE(testing::Ok(input));
  EXPECT_EQ(input->View(), "skrivno geslo");
  // Only the line end the user typed shows after the prompt.
  EXPECT_EQ(prompt_seen_, "Geslo: ");
  EXPECT_EQ(Shown(), "\r\n");
  EXPECT_EQ(LocalFlags(), before);
  EXPECT_FALSE(InterruptHeld());
}

TEST_F(TerminalTest, EndOfInputRestoresTheTerminalToo) {
  const tcflag_t before = LocalFlags();
  TypeAfterPrompt("\x04");  // Ctrl-D on an empty line
  // At end of input the read returns no bytes, which is reported just like an empty line.
  const PasswordInput input = ReadPasswordFromTerminal(terminal_, terminal_, "Geslo: ");
  WaitForTypist();
  const QString reason = ReasonOf(input);
  EXPECT_TRUE(reason.contains(QStringLiteral("geslo je prazno"))) << reason.toStdString();
  EXPECT_EQ(LocalFlags(), before);
}

// Ctrl-C at the prompt ends the program at once, not when Return comes, and the echo is back on
// before it ends.
TEST_F(TerminalTest, InterruptEndsThePromptWithTheTerminalRestored) {
  const tcflag_t before = LocalFlags();
  // The prompt runs in a child because SIGINT is meant to end the whole process. The settings
  // belong to the terminal and not to a process, so the parent can check them once the child is
  // gone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static_cast<void>(ReadPasswordFromTerminal(terminal_, terminal_, "Geslo: "));
    // Reached only if the prompt returns; a normal exit then fails the WIFSIGNALED check below.
    _exit(3);
  }
  std::string shown;
  char byte = 0;
  while (!shown.ends_with("Geslo: ") && read(master_, &byte, 1) == 1) shown += byte;
  // Sent directly: openpty does not make this the child's controlling terminal, so a typed Ctrl-C
  // would raise no signal.
  kill(child, SIGINT);
  int status = 0;
  pid_t ended = 0;
  // At most 1000 waits of 10 ms, about 10 seconds, so a prompt that outlasts the signal fails the
  // test instead of hanging it.
  for (int tries = 0; tries < 1000 && ended == 0; ++tries) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) usleep(10000);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the prompt kept waiting after Ctrl-C";
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  EXPECT_EQ(LocalFlags(), before);
}

TEST(TerminalInputTest, NoTerminalNoPrompt) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const PasswordInput input = ReadPasswordFromTerminal(pipe_ends[0], pipe_ends[1], "Geslo: ");
  EXPECT_EQ(ReasonOf(input),
            QStringLiteral("Gesla ni mogoče prebrati s terminala: vhod ni terminal."));
  // With the write end closed, an empty pipe gives end of file, 0, instead of blocking; a written
  // prompt would give 1.
  close(pipe_ends[1]);
  char byte = 0;
  EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0);  // the prompt was not written
  close(pipe_ends[0]);
}

TEST(DialogPasswordTest, TakesUtf8AndWipesTheText) {
  QString typed = QStringLiteral("Geslo čšž ✓");
  // The caller's string is emptied by this call, so the password lives on only in the returned
  // bytes.
  const SecretBytes password = TakePassword(typed);
  EXPECT_EQ(password.View(), "Geslo čšž ✓");
  EXPECT_TRUE(typed.isEmpty());
}

}  // namespace
}  // namespace quindra
