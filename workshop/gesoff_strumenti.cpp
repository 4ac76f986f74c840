// The job sheet's line tools: the import of _LAVDET rows, the price-list
// change, the terminal choice, the article panels and the customer buttons.

#include "documents/pannello_riga.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/officina/scheda_lavoro.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/controls.h"
#include "workshop/strumenti_officina.h"
#include "workshop/u_gesoff.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>

namespace vorn {

void TFM_GESOFF::Prepara_lavagna(Documento_lavagna &d)
{
    Scheda_lavoro &s = Scheda();
    d.novalori = false;
    d.confezioni = false;
    d.altri_codici = true;
    d.dati_nei_totali = false;
    d.decimali_prezzo = 2;
    d.togli_zeri_prezzo = false;
    d.um_vuote = {QStringLiteral("SM"), QStringLiteral("OM"), QStringLiteral("IM")};
    d.dati_articolo = [&s] { return s.dati_articolo(false, false); };
}

void TFM_GESOFF::Cambia_listino_righe(int listino)
{
    // An invoiced sheet keeps its prices.
    Cambia_listino_officina(SB_INFO, Scheda(), listino,
                            {.domanda = Domanda_listino_cliente(), .dopo = {}, .fissa = Scheda().Fatturata()});
}

void TFM_GESOFF::Vista_impegnato(int genere)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_riepilogo)
        return;
    Tabella &b = Scheda().Buffer();
    Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(),
                   genere == 3 ? ME_DATA->text() : QString(), genere);
}

void TFM_GESOFF::IMPARTClick()
{
    Vista_impegnato(1);
}

void TFM_GESOFF::ORDARTClick()
{
    Vista_impegnato(2);
}

void TFM_GESOFF::Vista_scheda(bool cliente)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_scheda_articolo)
        return;
    Documento_cliente &o = Scheda();
    Tabella &b = o.Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), cliente ? 0 : (m_depositi ? CB_DEPUSCITA->currentIndex() : 0),
                         cliente ? o.Testata().mmcc : 0, cliente ? o.Testata().ssss : 0);
}

void TFM_GESOFF::ARTSTAMOVClick()
{
    Vista_scheda(false);
}

void TFM_GESOFF::CLIARTSTAMOVClick()
{
    Vista_scheda(true);
}

void TFM_GESOFF::Crea_pulsanti_cliente()
{
    auto *f = qobject_cast<QFormLayout *>(PN_CLIENTE->layout());
    Q_ASSERT(f);
    const Pulsanti_cliente p = Crea_pulsanti_cliente_testata(
        ED_CLIENTE, f, [this] { BTR_INFOCLIClick(); }, [this](bool nuovo) { BTR_NEWMODCLIClick(nuovo); });
    BTR_INFOCLI = p.info;
    BTR_NEWCLI = p.nuovo;
    BTR_MODCLI = p.modifica;
}

void TFM_GESOFF::BTR_INFOCLIClick()
{
    Documento_cliente &o = Scheda();
    if (o.Aperto() && o.cliente.record > 0)
        Informazioni_cliente_fornitore(o.Tabella_di(QStringLiteral("CLIENTI")), int(o.cliente.record), true, false);
    if (ED_CLIENTE->isEnabled())
        ED_CLIENTE->setFocus();
}

void TFM_GESOFF::CAMARTClick()
{
    Vista_impegnato(3);
}

void TFM_GESOFF::BTR_NEWMODCLIClick(bool nuovo)
{
    Scheda_lavoro &o = Scheda();
    if (!o.Aperto() || !Apri_cliente || !PN_CLIENTE->isEnabled() || (!nuovo && o.cliente.record == 0))
        return;
    const uint32_t corrente = o.cliente.record;
    const int salvato = Apri_cliente(nuovo ? -1 : int(corrente));
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    if (!nuovo)
        Dati_Cliente(corrente, true);
    else if (salvato > 0)
        Dati_Cliente(uint32_t(salvato), true);
    else if (corrente > 0)
        clienti.Go(corrente);
}

void TFM_GESOFF::Crea_strumenti_righe()
{
    PN_TERMINALE = Crea_pulsante_terminale(TS_CORPO, Pagina_corpo());
    // The panel's figures: stock and availability to the article card,
    // committed, ordered and campaigns to their summary.
    auto etichette = [this](std::initializer_list<const char *> nomi, std::function<void()> azione) {
        for (const char *nome : nomi)
            if (QWidget *w = TS_CORPO->findChild<QWidget *>(QString::fromLatin1(nome)))
                Al_clic(w, azione);
    };
    etichette({"LB_D_GIAATT"}, [this] { ARTSTAMOVClick(); });
    etichette({"PN_QTADIS", "LB_D_QTADIS"}, [this] { CLIARTSTAMOVClick(); });
    etichette({"LB_D_IMPEGNATO"}, [this] { IMPARTClick(); });
    etichette({"LB_D_ORDINATO"}, [this] { ORDARTClick(); });
    etichette({"LB_D_QTACAM"}, [this] { CAMARTClick(); });
}

} // namespace vorn
