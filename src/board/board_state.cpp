/*
 * Names, checks and compares the values of the board, and publishes a new state when its content
 * differs from the held one. The comparison ignores the revision, since the publisher itself sets
 * that number.
 */
#include "board/board_state.h"

#include <QCoreApplication>

bool BoardState::sameContent(const BoardState &other) const
{
    BoardState same = other;
    same.revision = revision;
    return *this == same;
}

QString timeKindName(TimeKind kind)
{
    switch (kind) {
    case TimeKind::Timeout:
        return QCoreApplication::translate("TimeKind", "Timeout");
    case TimeKind::Game:
        return QCoreApplication::translate("TimeKind", "Hra");
    case TimeKind::Break:
        return QCoreApplication::translate("TimeKind", "Přestávka");
    }
    return {};
}

QString shownTeamName(const QString &name, Team team, Language language)
{
    if (!name.trimmed().isEmpty())
        return name;
    return team == Team::Home ? translatedIn(language, "Team", QT_TRANSLATE_NOOP("Team", "DOMÁCÍ"))
                              : translatedIn(language, "Team", QT_TRANSLATE_NOOP("Team", "HOSTÉ"));
}

QString teamNameProblem(const QString &name)
{
    // Counting code points makes a character outside the basic plane one of the 40, though it
    // takes two QChars.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() > kLongestTeamName)
        return QStringLiteral("name longer than 40 characters");
    for (const uint c : characters) {
        const QChar::Category category = QChar::category(char32_t(c));
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return QStringLiteral("control character in name");
    }
    return {};
}

BoardPublisher::BoardPublisher(QObject *parent)
    : QObject(parent)
{ }

void BoardPublisher::publish(BoardState next)
{
    if (next.sameContent(m_state))
        return;
    // Whatever revision the caller passed is overwritten: a held 7 becomes 8. The state is stored
    // before the signal, so a slot calling state() already sees the new one.
    next.revision = m_state.revision + 1;
    m_state = next;
    emit changed(m_state);
}
