#pragma once
// The seven type boxes of the packaging lists under "Selezione tipo"
// (CC_E ... CC_N), all ticked after a reset, and the ticked letters in the
// order of the type condition (E U V F N B I).

#include <QString>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QWidget;

namespace vorn {

struct Caselle_tipi_imballo
{
    QCheckBox *CC_E = nullptr, *CC_U = nullptr, *CC_V = nullptr, *CC_I = nullptr, *CC_F = nullptr, *CC_B = nullptr,
              *CC_N = nullptr;

    // The boxes made on pagina, in two rows given to riga.
    void Crea(QWidget *pagina,
              const std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)> &riga);
    void Spunta_tutte();
    QString Tipi() const;
    // The failure of the first phase when no box is ticked.
    static QString Errore_nessun_tipo();
};

} // namespace vorn
