#pragma once
// The state restores of documents chosen by date, number and sigla: the
// twin forms of the customer and supplier orders, and (with its own job)
// the invoiced transport documents; the order deletions (with the engine's
// gauge).

#include "batch/lavoro_base.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

class QFormLayout;

namespace vorn {

class Ripristino_stato_base : public Lavoro_base
{
public:
    Ripristino_stato_base(QWidget *owner, const QString &nome, const QString &titolo, bool fornitori,
                          bool gauge = false);
    void Azzera_variabili() override;
    void Lavoro(int tag) override;

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

protected:
    QFormLayout *Campi() const { return m_campi; }
    // The dates and numbers typed, checked (message, focus, input kept).
    struct Selezione
    {
        int numero_da = 0, numero_a = 0;
        QDate data_da, data_a;
        QString sigla;
    };
    bool Selezione_valida(Selezione &s);
    // The field coloured as the focus enters and leaves it; a date changed
    // is completed when left, one still wrong reported and emptied.
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;

private:
    QFormLayout *m_campi = nullptr;
    bool m_fornitori;
};

} // namespace vorn
