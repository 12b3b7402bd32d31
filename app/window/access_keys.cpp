/*
 * Gives texts distinct access keys in two rounds: the keys that texts mark themselves are gathered
 * first, so that an unmarked text earlier in the list cannot take one, then the unmarked texts
 * choose in list order.
 */
#include "app/window/access_keys.h"

#include <QKeySequence>
#include <QSet>
#include <functional>

namespace quindra {
namespace {

using Candidate = std::function<bool(const QString& text, qsizetype at)>;

bool StartsWord(const QString& text, qsizetype at) {
  return at == 0 || !text.at(at - 1).isLetterOrNumber();
}

bool IsAsciiLetter(QChar c) { return c.unicode() < 128 && c.isLetter(); }

// Where the text's access key goes, or -1 when every letter is taken.
qsizetype FreeLetter(const QString& text, const QSet<QChar>& taken) {
  // Each rule is tried over the whole text before the next, looser one. With n taken, "Nastavitve"
  // has no free word start, so the second rule gives "N&astavitve".
  const Candidate passes[] = {
      [](const QString& t, qsizetype at) { return IsAsciiLetter(t[at]) && StartsWord(t, at); },
      [](const QString& t, qsizetype at) { return IsAsciiLetter(t[at]); },
      [](const QString& t, qsizetype at) { return t[at].isLetter(); },
  };
  for (const Candidate& fits : passes) {
    for (qsizetype at = 0; at < text.size(); ++at) {
      if (fits(text, at) && !taken.contains(text[at].toLower())) return at;
    }
  }
  return -1;
}

}  // namespace

QStringList WithAccessKeys(const QStringList& texts) {
  QSet<QChar> taken;
  for (const QString& text : texts) {
    const QKeySequence own = QKeySequence::mnemonic(text);
    // The mnemonic's key comes back in upper case; the set holds lower case, so S and s count as
    // one.
    if (!own.isEmpty()) taken.insert(QChar(own[0].key()).toLower());
  }
  QStringList keyed;
  for (const QString& text : texts) {
    // A text with its own key also gets -1 and so passes through unchanged.
    const qsizetype at = QKeySequence::mnemonic(text).isEmpty() ? FreeLetter(text, taken) : -1;
    if (at < 0) {
      keyed.append(text);
      continue;
    }
    taken.insert(text[at].toLower());
    keyed.append(QString(text).insert(at, QLatin1Char('&')));
  }
  return keyed;
}

}  // namespace quindra
