// The header lookups orders and quotes share: the customer, payment and job
// lists.
#include "documents/comune/documento_cliente_form.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vorn {

void CustomerDocumentForm::Lista_clienti(const std::function<void(uint32_t)> &scelto)
{
    Documento_cliente &o = Documento();
    if (!PN_CLIENTE->isEnabled())
        return;
    Testata_cliente &t = o.Testata();
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const QString nome = ED_CLIENTE->text().trimmed().toUpper();
    const QString attuale = o.cliente.nome.trimmed().toUpper();
    const bool stessi_codici = mmcc == t.mmcc && ssss == t.ssss;
    const int modo = nome != attuale || (attuale.isEmpty() && stessi_codici) ? 2 : 1;
    const int r = Apri_lista_clienti(o.Tabella_di(QStringLiteral("CLIENTI")), nome, mmcc, modo, ssss);
    if (r <= 0) {
        (modo == 2 ? static_cast<QWidget *>(ED_CLIENTE) : AE_SSSS)->setFocus();
        return;
    }
    t.mmcc = t.ssss = 0;
    scelto(uint32_t(r));
}

void CustomerDocumentForm::Lista_pagamenti()
{
    if (!AE_PAGAMENTO->isEnabled())
        return;
    Scegli_pagamento(int(AE_PAGAMENTO->value()), true);
    AE_PAGAMENTO->setFocus();
}

void CustomerDocumentForm::Scegli_pagamento(int numero, bool lista)
{
    Documento_cliente &o = Documento();
    Tabella &condpag = o.Tabella_di(QStringLiteral("CONDPAG"));
    Numero_cercato pagamento{.numero = numero, .lista = lista, .tabella = &condpag};
    const int r = Cerca_pagamento(pagamento);
    Testata_cliente &t = o.Testata();
    t.pagamento = o.Applica_pagamento(std::max(r, 0));
    if (t.pagamento > 0) {
        AE_PAGAMENTO->setValue(t.pagamento);
        LB_D_PAGAMENTO->setText(condpag.GetTrimString("PAGAMENTO"));
        AE_SCONTOPAG->setValue(condpag.GetDouble("SCONTO"));
    } else {
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
        AE_SCONTOPAG->clear();
    }
}

void CustomerDocumentForm::Lista_commesse()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    QString descrizione;
    int trovata = 0;
    Cerca_commessa(int(AE_COMMESSA->value()), descrizione, trovata, true, nullptr);
    Documento().Testata().commessa = std::max(trovata, 0);
    if (trovata > 0)
        AE_COMMESSA->setValue(trovata);
    else
        AE_COMMESSA->clear();
    AE_COMMESSA->setFocus();
}

} // namespace vorn
