/*
 * Turns the body of a remote action into an ActionRequest without running anything or checking the
 * PIN or token. parseActionRequest first tries the name as a plain board action, and only a name
 * that is none goes on to matchAction, which reads the values that belong to it. A refusal comes
 * back as a fault in the request, with a reason only for a bad value, and the caller decides when
 * to reveal it.
 */
#include "feed/action_request.h"

#include "board/board_state.h"
#include "board/timed_penalties.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace {

// A whole number in [low, high], or none.
std::optional<int> wholeNumber(const QJsonValue &value, int low, int high)
{
    const double number = value.toDouble(std::nan(""));
    // The range is checked before the cast because converting a double that int cannot hold is
    // undefined. 7.0 passes as 7, while 7.5 fails since its floor is 7.
    if (!value.isDouble() || number != std::floor(number) || number < low || number > high)
        return std::nullopt;
    return int(number);
}

// The values of a match action, or why they cannot be taken.
std::variant<MatchAction, QString> matchAction(const QString &name, const QJsonObject &object)
{
    // Any other value, a missing key included, leaves team empty. Only the actions that need a
    // team refuse that, so penalty-end ignores the key.
    const QJsonValue teamValue = object.value(QLatin1String("team"));
    std::optional<Team> team;
    if (teamValue == QLatin1String("home"))
        team = Team::Home;
    else if (teamValue == QLatin1String("guest"))
        team = Team::Guest;

    if (name == QLatin1String("team-name")) {
        const QJsonValue text = object.value(QLatin1String("name"));
        if (!team)
            return QStringLiteral("team must be \"home\" or \"guest\"");
        if (!text.isString())
            return QStringLiteral("name must be a string");
        const QString problem = teamNameProblem(text.toString());
        if (!problem.isEmpty())
            return problem;
        return TeamNameAction { *team, text.toString() };
    }
    if (name == QLatin1String("penalty")) {
        const QJsonValue playerValue = object.value(QLatin1String("player"));
        const QJsonValue lengthValue = object.value(QLatin1String("length"));
        // A player that is not a whole number, or a length that is not a length's text,
        // is refused as one out of range. No player is null or no key; 0 is refused.
        int player = 0;
        if (!playerValue.isUndefined() && !playerValue.isNull()) {
            const std::optional<int> given = wholeNumber(
                playerValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            // From here on 0 stands for no player, so a 0 that was sent must turn into -1 to be
            // told apart; 7.5 and "7" become -1 too, and 7 stays 7.
            player = given && *given != 0 ? *given : -1;
        }
        const qint64 length = penaltyLengthFromText(lengthValue.toString()).value_or(0);
        if (!team)
            return QStringLiteral("team must be \"home\" or \"guest\"");
        // The team's list is counted when the action is applied.
        const PenaltyProblem problem = penaltyProblem(player, length, 0);
        if (problem != PenaltyProblem::None)
            return penaltyProblemReason(problem);
        return PenaltyAction { *team, player, length };
    }
    if (name == QLatin1String("penalty-end")) {
        const std::optional<int> id
            = wholeNumber(object.value(QLatin1String("id")), 1, std::numeric_limits<int>::max());
        if (!id)
            return QStringLiteral("id must be a penalty's number");
        return PenaltyEndAction { *id };
    }
    // Reached by elimination: the caller has already checked the name with isMatchActionName. A
    // new match action needs its own branch above, or it would come out as a HornAction.
    return HornAction {};
}

} // namespace

ActionRequest parseActionRequest(const QByteArray &body)
{
    ActionRequest request;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const QJsonObject object = document.object();
    const QJsonValue action = object.value(QLatin1String("action"));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !action.isString()) {
        request.fault = ActionRequest::Fault::BadJson;
        return request;
    }
    // Filled in before the name is judged, since FeedRoutes::runAction checks the PIN or token
    // first and reports an unknown action or bad value only afterwards. A BadJson request has
    // returned by now and carries neither.
    request.pin = object.value(QLatin1String("pin")).toString();
    request.token = object.value(QLatin1String("token")).toString().toLatin1();
    const QString name = action.toString();
    request.action = actionFromName(name);
    if (request.action)
        return request;
    if (!isMatchActionName(name)) {
        request.fault = ActionRequest::Fault::UnknownAction;
        return request;
    }
    std::variant<MatchAction, QString> values = matchAction(name, object);
    if (auto *reason = std::get_if<QString>(&values)) {
        request.fault = ActionRequest::Fault::BadValue;
        request.reason = *reason;
    } else {
        request.match = std::get<MatchAction>(values);
    }
    return request;
}
