#pragma once

#include "board/actions.h"

#include <QByteArray>
#include <QString>

#include <optional>

// A remote action as it arrives: {"action":"home-score+1","pin":"123456"} from a script, or
// {"action":"home-score+1","token":"..."} from a paired remote; by POST or over the live
// WebSocket.
struct ActionRequest
{
    enum class Fault { None, BadJson, UnknownAction };

    Fault fault = Fault::None;
    std::optional<BoardAction> action; // set when fault is None
    QString pin; // empty when missing or not a string
    QByteArray token; // a paired remote's session; empty when missing or not a string
};

// Bad JSON is anything but one object whose "action" is a string; a string that names no
// action is UnknownAction. Other keys are ignored, so that a page may send more.
ActionRequest parseActionRequest(const QByteArray &body);
