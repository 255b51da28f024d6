#pragma once

#include "board/actions.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A remote action as it arrives: {"action":"home-score+1","pin":"123456"} from a script, or
// {"action":"home-score+1","token":"..."} from a paired remote; by POST or over the live
// WebSocket. The match's actions carry values: {"action":"penalty","team":"guest",
// "player":7,"length":"02:00"}.
struct ActionRequest
{
    enum class Fault { None, BadJson, UnknownAction, BadValue };

    Fault fault = Fault::None;
    // With no fault, one of the two is set.
    std::optional<BoardAction> action;
    std::optional<MatchAction> match;
    QString reason; // what is wrong with a value, for BadValue
    QString pin; // empty when missing or not a string
    QByteArray token; // a paired remote's session; empty when missing or not a string
};

// Bad JSON is anything but one object whose "action" is a string; a string that names no
// action is UnknownAction; a match action whose values are missing, of the wrong type or
// out of range is BadValue, with the reason. Other keys are ignored, so that a page may send
// more.
ActionRequest parseActionRequest(const QByteArray &body);
