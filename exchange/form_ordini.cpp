/*
 * Runs the exit checks of an order form's fields: the date goes to its own completion, while the
 * causal's code is looked up and falls back to the list when no record answers.
 */
#include "exchange/form_ordini.h"

#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_input.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

Form_ordini::Form_ordini(QWidget *owner, const QString &nome, const char *filtro_causali, bool vuota_apre_lista)
    : Form_campi_scambi(owner, nome), m_filtro(filtro_causali), m_vuota_apre_lista(vuota_apre_lista)
{
}

void Form_ordini::Prendi_causale(int codice)
{
    Prendi_causale_ordine(m_causali, codice, m_causale, AE_CODCAUSA, LB_D_CAUSALE);
}

void Form_ordini::Lista_causali()
{
    const uint32_t scelta = Scegli_causale_ordine(m_causali, QString::fromLatin1(m_filtro));
    Prendi_causale(int(scelta));
    AE_CODCAUSA->setFocus();
}

void Form_ordini::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    if (w == ME_DATAORD) {
        Uscita_data_ordini(ME_DATAORD);
        return;
    }
    if (w != AE_CODCAUSA)
        return;
    const int n = int(Stringa_in_numero(AE_CODCAUSA->text()));
    // An unchanged code needs no lookup, except a zero when m_vuota_apre_lista is set: that one
    // goes on, finds no causal and opens the list.
    if (n == m_causale && (n > 0 || !m_vuota_apre_lista))
        return;
    if (n <= 0 && !m_vuota_apre_lista) {
        Prendi_causale(0);
        return;
    }
    Prendi_causale(n);
    if (m_causale == 0)
        Lista_causali();
}

} // namespace vorn
