#pragma once
// The window active when the object is made, activated again when it goes:
// the lists and dialogs a routine opens meanwhile may leave another window
// in front.

#include <memory>

namespace vorn {

class Finestra_attiva
{
public:
    Finestra_attiva();
    ~Finestra_attiva();
    Finestra_attiva(const Finestra_attiva &) = delete;
    Finestra_attiva &operator=(const Finestra_attiva &) = delete;

private:
    struct Finestra;
    std::unique_ptr<Finestra> m_finestra;
};

} // namespace vorn
