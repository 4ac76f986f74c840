#pragma once
// What an exchange form shows of a package run: the Esc question under the
// run's caption (with per_titolo a new caption opens a new operation) and
// the gauges, set within an int.

#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/scambio/pacchetto_agenti.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vorn {

class Osservatore_scambi : public Osservatore_pacchetto
{
public:
    explicit Osservatore_scambi(ui::StatusBar *barra, bool per_titolo = true);
    bool abbandona(const QString &domanda, const QString &titolo) override;

protected:
    // fatto of totale on g; a range of 0..vuoto while totale is unknown.
    static void Misura_su(QProgressBar *g, int64_t fatto, int64_t totale, int vuoto);

private:
    Avanzamento_barra m_barra;
    std::optional<Operazione_lunga> m_op;
    QString m_titolo;
    bool m_per_titolo;
};

} // namespace vorn
