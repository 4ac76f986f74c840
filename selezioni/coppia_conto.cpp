/*
 * Moves an account from a picked record or a lookup onto a selection page. The numbers kept as
 * chosen are written through the references in Coppia_conto, so the form's own fields change even
 * though p is const.
 */
#include "selezioni/coppia_conto.h"

#include "lib/archivi/archivi.h"
#include "lib/liste/conti.h"

#include <QLabel>
#include <QLineEdit>

namespace vorn {

void Conto_scelto(const Coppia_conto &p, Tabella &t, int r)
{
    // Go positions the table inside this expression, so SSSS below is read from the right record.
    const int mmcc = r > 0 ? (t.Go(uint32_t(r)), t.GetInteger("MMCC")) : 0;
    const int ssss = r > 0 ? t.GetInteger("SSSS") : 0;
    if (mmcc > 0 && ssss > 0) {
        p.scelto_mmcc = mmcc;
        p.scelto_ssss = ssss;
        p.mmcc->setText(QString::number(mmcc));
        p.ssss->setText(QString::number(ssss));
        p.nome->setText(t.GetTrimString("RAG_SOC"));
        p.ssss->setFocus();
    } else {
        p.scelto_mmcc = p.scelto_ssss = 0;
        p.mmcc->clear();
        p.ssss->clear();
        p.nome->clear();
        p.mmcc->setFocus();
    }
}

bool Conto_trovato(const Coppia_conto &p, Conto_cercato &c)
{
    if (Trova_conto(c) <= 0)
        return false;
    p.scelto_mmcc = c.mmcc;
    p.scelto_ssss = c.ssss;
    p.nome->setText(c.nome.trimmed());
    return true;
}

} // namespace vorn
