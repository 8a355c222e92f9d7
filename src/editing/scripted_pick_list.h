#pragma once

#include "grid/pick_list.h"

#include <functional>

// A pick list for tests: records every request and answers with the
// reaction a test set, standing in for the user; without one it is closed
// by "Stäng" and dialog_text comes back unchanged.
class ScriptedPickList : public PickList {
public:
    QString pick(const PickListRequest& request) override {
        requests.append(request);
        return reaction ? reaction(request) : request.dialog_text;
    }

    QList<PickListRequest> requests;
    std::function<QString(const PickListRequest&)> reaction;
};
