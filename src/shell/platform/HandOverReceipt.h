#pragma once
#include <memory>

class RunningCopy;

// A document handed over by a later launch, in the hands of the copy that
// runs: that launch is told its documents are taken once the last receipt
// of its connection is gone. An empty receipt (a document of the program's
// own command line) answers nobody.
class HandOverReceipt
{
public:
    // The copy has begun to quit: the later launch has been told, and
    // opens the document itself once this copy has ended.
    bool refused() const;

private:
    friend class RunningCopy;
    struct Ticket;
    std::shared_ptr<Ticket> mTicket;
};
