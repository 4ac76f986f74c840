#include "workshop/documento_officina_form.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"

#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTimer>

#include <optional>
#include <string_view>

#include <utility>

namespace vorn {

WorkshopDocumentForm::WorkshopDocumentForm(QWidget *owner, const QString &nome, const QString &titolo)
    : CustomerDocumentForm(owner, nome, titolo)
{
}

WorkshopDocumentForm::~WorkshopDocumentForm() = default;

bool WorkshopDocumentForm::canClose()
{
    // Without the setting's question a document with unsaved changes asks:
    // the house form of the document frame, typed lines are never dropped
    // silently.
    if (!Domanda_sempre)
        return DocumentForm::canClose();
    return Uscita_officina(Domanda_uscita_attiva);
}

void WorkshopDocumentForm::Prepara_lavagna(Documento_lavagna &d)
{
    Documento_cliente &o = Documento();
    d.novalori = false;
    d.confezioni = false;
    d.altri_codici = true;
    d.artagg = &o.Tabella_di(QStringLiteral("ARTAGG"));
    d.dati_nei_totali = false;
    d.decimali_prezzo = 2;
    d.togli_zeri_prezzo = false;
    d.dati_articolo = [&o] { return o.dati_articolo(false, false); };
}

void WorkshopDocumentForm::Vista_impegnato(int genere)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_riepilogo)
        return;
    Tabella &b = Documento().Buffer();
    Apri_riepilogo(b.GetTrimString("ARTICOLO"), b.GetTrimString("TIPO").toUpper(),
                   genere == 3 ? ME_DATA->text() : QString(), genere);
}

void WorkshopDocumentForm::IMPARTClick()
{
    Vista_impegnato(1);
}

void WorkshopDocumentForm::ORDARTClick()
{
    Vista_impegnato(2);
}

void WorkshopDocumentForm::Vista_scheda(bool cliente, bool deposito)
{
    if (!Griglia_non_in_modifica() || !Riga_valida(true) || !Apri_scheda_articolo)
        return;
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    if (b.GetTrimString("TIPO").toUpper() != u"A")
        return;
    Apri_scheda_articolo(b.GetTrimString("ARTICOLO"), cliente || !deposito ? 0 : Deposito_righe(),
                         cliente ? o.Testata().mmcc : 0, cliente ? o.Testata().ssss : 0);
}

void WorkshopDocumentForm::ARTSTAMOVClick()
{
    Vista_scheda(false);
}

void WorkshopDocumentForm::CLIARTSTAMOVClick()
{
    Vista_scheda(true);
}

void WorkshopDocumentForm::Crea_pulsanti_cliente()
{
    auto *f = qobject_cast<QFormLayout *>(PN_CLIENTE->layout());
    Q_ASSERT(f);
    const Pulsanti_cliente p = Crea_pulsanti_cliente_testata(
        ED_CLIENTE, f, [this] { BTR_INFOCLIClick(); }, [this](bool nuovo) { BTR_NEWMODCLIClick(nuovo); });
    BTR_INFOCLI = p.info;
    BTR_NEWCLI = p.nuovo;
    BTR_MODCLI = p.modifica;
}

void WorkshopDocumentForm::BTR_INFOCLIClick()
{
    Documento_cliente &o = Documento();
    if (o.Aperto() && o.cliente.record > 0)
        Informazioni_cliente_fornitore(o.Tabella_di(QStringLiteral("CLIENTI")), int(o.cliente.record), true, false);
    if (ED_CLIENTE->isEnabled())
        ED_CLIENTE->setFocus();
}

void WorkshopDocumentForm::BTR_NEWMODCLIClick(bool nuovo)
{
    Documento_cliente &o = Documento();
    if (!o.Aperto() || !Apri_cliente || !PN_CLIENTE->isEnabled() || (!nuovo && o.cliente.record == 0))
        return;
    const uint32_t corrente = o.cliente.record;
    const int salvato = Apri_cliente(nuovo ? -1 : int(corrente));
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    if (const uint32_t ripreso = Cliente_dopo_scheda(nuovo, corrente, salvato); ripreso > 0)
        Dati_Cliente(ripreso, true);
    else if (corrente > 0)
        clienti.Go(corrente);
}

uint32_t WorkshopDocumentForm::Cliente_dopo_scheda(bool, uint32_t, int salvato)
{
    return salvato > 0 ? uint32_t(salvato) : 0;
}

bool WorkshopDocumentForm::Cliente_ammesso(uint32_t record, bool interattivo, const QString &rifiuto)
{
    Documento_cliente &o = Documento();
    Tabella &c = o.Tabella_di(QStringLiteral("CLIENTI"));
    c.Refresh();
    if (!Record_vivo(c, record))
        return false;
    if (interattivo && c.GetString("NOTE2").trimmed() == u"**") {
        Mostra_messaggio(rifiuto);
        o.cliente = {};
        o.Testata().mmcc = o.Testata().ssss = 0;
        Cliente_rifiutato();
        return false;
    }
    return true;
}

void WorkshopDocumentForm::Colonne_righe_officina(bool scheda)
{
    const QString g = DBG_ORD->objectName();
    const auto colonna = [&](const char *campo, const char *titolo, int larghezza, int banda, char tipo = 'C',
                             int dec = 0) {
        ui::GridColumn c = DocumentLineGrid::Colonna_di(g, campo, titolo, larghezza, tipo, dec);
        c.band = banda;
        c.upperCase = tipo == 'C';
        return c;
    };
    const int sconto = scheda ? 60 : 55;
    std::vector<ui::GridColumn> c{colonna("TIPO", "T", 25, 0),
                                  colonna("ARTICOLO", "articolo", scheda ? 125 : 110, 0),
                                  colonna("DESC", "descrizione", scheda ? 395 : 335, 1),
                                  colonna("UM", "um", 31, 1),
                                  colonna("IVA", "% iva", 42, 1),
                                  colonna("QTA", "quantità", 70, 1, 'N', 3),
                                  colonna("PREZZO", scheda ? "prezzo" : "prezzo ", 80, 1, 'N', 4),
                                  colonna("IMPORTO", "importo", 90, 1, 'N', 2),
                                  colonna("GARANZIA", "garanzia", scheda ? 65 : 61, 1),
                                  colonna("SCONTO1", "1", sconto, 2, 'N', 2),
                                  colonna("SCONTO2", "2", sconto, 2, 'N', 2),
                                  colonna("SCONTOLIST", "listino", sconto, 2, 'N', 2)};
    for (const char *centrato : {"TIPO", "UM", "IVA", "GARANZIA"})
        for (ui::GridColumn &k : c)
            if (k.field == QLatin1String(centrato))
                k.alignment = Qt::AlignCenter;
    c[5].maxLength = 13;
    for (int i : {9, 10, 11})
        c[size_t(i)].maxLength = 5;
    if (scheda)
        c.push_back(colonna("ORE", "lavorate", 70, 3, 'N', 3));
    // Hidden: what the row colours go by.
    for (const char *campo : {"PUNTA", "ELIMINATO", "TIPOCODICE", "SELEZIONA", "BLOCCA"})
        if (scheda || std::string_view(campo) != "BLOCCA")
            c.push_back(DBG_ORD->Colonna_nascosta(campo, scheda ? 3 : 2));
    // Numbers in their pictures: quantities, prices and discounts without
    // their trailing zeros, the amount with its two decimals; zero blank.
    const auto picture = [](const char *formato, int decimali, bool strip) {
        return [f = Formato_picture{.picture = QString::fromLatin1(formato), .decimali = decimali, .strip = strip}](
                   const QVariant &v) { return Formatta_picture(v.toDouble(), f); };
    };
    for (ui::GridColumn &k : c) {
        if (k.field == u"QTA" || k.field == u"ORE")
            k.getText = picture("@ZE 999.999.999,999", 3, true);
        else if (k.field == u"PREZZO")
            k.getText = picture("@ZE 999.999.999,9999", 4, true);
        else if (k.field == u"IMPORTO")
            k.getText = picture("@ZE 999.999.999.999,99", 2, false);
        else if (k.field.startsWith(u"SCONTO"))
            k.getText = picture("@ZE 99,99", 2, true);
    }
    DBG_ORD->setColumns(std::move(c));
    if (scheda)
        DBG_ORD->setBands(
            {{QStringLiteral("Codici di Magazzino"), true}, {}, {QStringLiteral("% SCONTI")}, {QStringLiteral("ORE")}});
    else
        DBG_ORD->setBands(
            {{QStringLiteral("Codici di magazzino"), true},
             {QStringLiteral(" Dettaglio Documento - Premere il tasto F9 per ritornare nella pagina iniziale")},
             {QStringLiteral("% Sconti")}});
    // A click on the codes band chooses how a typed article code is searched.
    DBG_ORD->onBandClick = [this](int banda) {
        if (banda == 0)
            m_modo_ricerca = DBG_ORD->Scegli_codice_ricerca(DBG_ORD->objectName() + QStringLiteral("ARTICOLO"),
                                                            Didascalie_codice_articolo());
    };
}

void WorkshopDocumentForm::Modo_ricerca_iniziale()
{
    Tabella &mag = Documento().Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    m_modo_ricerca = DBG_ORD->Codice_ricerca_iniziale(mag.Eof() ? 1 : Campo_intero(mag, "CAR_CODI"),
                                                      DBG_ORD->objectName() + QStringLiteral("ARTICOLO"),
                                                      Didascalie_codice_articolo());
    DBG_ORD->Inizio_righe(mag);
}

void WorkshopDocumentForm::Colori_righe_officina(std::function<bool()> blocco)
{
    DBG_ORD->Colore_cella_corrente(ui::bgrColor(0x00C0DCC0)); // clMoneyGreen
    DBG_ORD->setBandStyle(ui::bgrColor(0x00C0DCC0), QColor(), false);
    DBG_ORD->setFont(QFont(QStringLiteral("Calibri"), DBG_ORD->font().pointSize()));
    {
        // The selection of an unfocused grid: white with black text.
        QPalette p = DBG_ORD->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
        DBG_ORD->setPalette(p);
    }
    DBG_ORD->rowColor = [blocco = std::move(blocco)](const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("ELIMINATO")).toDouble() == 1)
            return ui::bgrColor(0x00CAD5FB); // pale red
        if (blocco && blocco() && v(QStringLiteral("BLOCCA")).toDouble() == 1)
            return ui::bgrColor(0x0000FFFF); // clYellow
        return Colore_riga_documento(v);
    };
    // A line under warranty shows no amount.
    DBG_ORD->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &v) -> std::optional<QString> {
        if (campo == u"IMPORTO" && !v(QStringLiteral("GARANZIA")).toString().trimmed().isEmpty())
            return QStringLiteral("Garanzia");
        return std::nullopt;
    };
}

Ricerca_riga_officina WorkshopDocumentForm::Ricerca_righe()
{
    return {.listino = CB_LISTINO->currentIndex() + 1, .modo = m_modo_ricerca};
}

void WorkshopDocumentForm::Controlla_tipo_riga(QString &valore)
{
    const QString tipo = valore.trimmed().toUpper();
    if (tipo == u"A" || tipo == u"V") {
        valore = tipo;
        return;
    }
    if (!tipo.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di "
                                        "magazzino\nV = Varie"));
    valore = QStringLiteral("A");
}

void WorkshopDocumentForm::Controlla_garanzia_riga(QString &valore)
{
    valore = valore.trimmed().toUpper();
    if (!valore.isEmpty() && valore != u"S") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia."));
        valore.clear();
    }
}

bool WorkshopDocumentForm::Controlla_articolo_riga(QString &valore)
{
    const int scelto = Codice_riga_officina(Documento(), valore, Ricerca_righe());
    if (scelto == 0)
        return false;
    m_scelta_multipla = scelto < 0;
    return true;
}

QString WorkshopDocumentForm::Iva_commento(const QString &aliquota)
{
    Documento_cliente &o = Documento();
    QString iva = aliquota;
    if (!iva.isEmpty())
        Codice_iva_riga(o.Tabella_di(QStringLiteral("TAB_IVA")), o.cliente.split_payment, o.cliente.iva, iva);
    return iva;
}

bool WorkshopDocumentForm::Controlla_descrizione_riga(uint32_t r, QString &valore)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    b.Go(r);
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    const bool riga_speciale = speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5";
    if (riga_speciale && valore.trimmed().isEmpty()) {
        // A comment of the special code.
        Parametri_lista_commenti c{.codice = speciale};
        const bool scelto = Apri_lista_commenti(c);
        b.Go(r);
        if (!scelto)
            return false;
        valore = c.desc;
        b.ReplaceString("IVA", speciale == u".3" ? QString() : Iva_commento(c.aliquota));
        b.ReplaceDouble("QTA", speciale == u".2" && c.qta > 0 ? c.qta : 0);
        b.ReplaceDouble("PREZZO", speciale == u".2" && c.prezzo != 0 ? c.prezzo : 0);
        b.ReplaceDouble("IMPORTO", (speciale == u".1" || speciale == u".5") && c.importo != 0 ? c.importo : 0);
        b.Commit();
        if (r == b.RecCount())
            m_testi_commento = {c.desc1, c.desc2};
        return true;
    }
    if (!b.GetTrimString("ARTICOLO").isEmpty() || valore.trimmed().isEmpty())
        return true;
    // A line without code: the article or code found by its description.
    bool multipla = false;
    const QString codice = Codice_da_descrizione_officina(o, valore, Ricerca_righe(), multipla);
    m_scelta_multipla = multipla;
    b.Go(r);
    if (codice.isEmpty())
        return false;
    // The line filled from the code; its description kept as filled.
    b.ReplaceString("ARTICOLO", codice);
    b.Commit();
    Riempi_riga(r);
    b.Go(r);
    valore = b.GetTrimString("DESC");
    return true;
}

void WorkshopDocumentForm::Collega_scritture_righe()
{
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        if (campo == u"ARTICOLO") {
            Riempi_riga(r);
        } else if (campo == u"DESC" && !m_testi_commento.isEmpty()) {
            // The comment's second and third texts after the last line.
            for (const QString &testo : std::exchange(m_testi_commento, {}))
                if (!testo.trimmed().isEmpty())
                    Accoda_commento(testo);
            Documento().Buffer().Go(r);
            Ricarica_righe(r);
        }
    };
}

void WorkshopDocumentForm::Riempi_riga(uint32_t r)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    b.Go(r);
    const uint32_t prima = b.RecCount();
    const bool ultima = r == prima;
    if (!o.dati_articolo(false, true))
        return;
    b.Go(r);
    bool aggiunte = false;
    if (ultima && b.RecCount() == prima && b.GetTrimString("TIPO").toUpper() == u"A" && !m_note_articolo.isEmpty()) {
        // Not after a translation that brought its own second line.
        Inserisci_note_articolo(b.GetTrimString("ARTICOLO"), m_note_articolo, r,
                                o.Tabella_di(QStringLiteral("ARTNOTE")), b, QString());
        aggiunte = true;
    } else if (ultima) {
        aggiunte = Righe_aggiuntive(r);
    }
    b.Go(r);
    if (aggiunte)
        Ricarica_righe(r);
    if (std::exchange(m_scelta_multipla, false))
        QTimer::singleShot(0, this, [this] { Importa_righe(Qt::Key_W); });
}

bool WorkshopDocumentForm::Righe_aggiuntive(uint32_t r)
{
    Tabella &b = Documento().Buffer();
    b.Go(r);
    if (b.GetTrimString("TIPO").toUpper() != u"V" || !Codice_riga_speciale(b.GetTrimString("ARTICOLO")).isEmpty())
        return false;
    Tabella &artvar = Documento().Tabella_di(QStringLiteral("ARTVAR"));
    const int recart = b.GetInteger("RECART");
    QStringList testi;
    if (recart > 0 && uint32_t(recart) <= artvar.RecCount()) {
        artvar.Go(uint32_t(recart));
        for (const char *c : {"DESC1", "DESC2", "DESC3", "DESC4", "DESC5"})
            if (!artvar.GetTrimString(c).isEmpty())
                testi << artvar.GetTrimString(c);
    }
    if (testi.isEmpty() ||
        Chiedi_conferma(QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"),
                        QStringLiteral(" Codici Vari "), 292) != Si)
        return false;
    for (const QString &testo : testi)
        Accoda_commento(testo);
    return true;
}

void WorkshopDocumentForm::Accoda_commento(const QString &testo)
{
    Tabella &b = Documento().Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", testo.trimmed());
    b.Commit();
}

void WorkshopDocumentForm::Ricarica_righe(uint32_t r)
{
    QTimer::singleShot(0, this, [this, r] {
        DBG_ORD->reload();
        Tabella &buf = Documento().Buffer();
        if (r <= buf.RecCount())
            buf.Go(r);
        Mostra_riga_corrente();
    });
}

QLabel *WorkshopDocumentForm::Etichetta_pannello(QGridLayout *g, const char *nome, const char *didascalia, int r, int c)
{
    if (didascalia)
        g->addWidget(new QLabel(QString::fromUtf8(didascalia), TS_CORPO), r, c);
    auto *l = new QLabel(TS_CORPO);
    l->setObjectName(QString::fromLatin1(nome));
    g->addWidget(l, r, c + 1);
    return l;
}

bool WorkshopDocumentForm::Mostra_pannello_officina(const QString &data, bool impegno_produzione)
{
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    Documento_cliente &o = Documento();
    if (!o.Aperto()) {
        Pulisci_pannello_riga(e);
        return false;
    }
    Riga_pannello r;
    r.buffer = &o.Buffer();
    r.record = DBG_ORD->rowCount() > 0 ? DBG_ORD->currentRecNo() : 0;
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    articoli.Refresh();
    r.articoli = &articoli;
    r.data = data;
    r.depositi_gestiti = Depositi_righe();
    r.deposito = Deposito_righe();
    r.campagna = Campagna_righe();
    r.impegno_produzione = impegno_produzione;
    Mostra_pannello_riga(e, r);
    Aggiorna_totali();
    return true;
}

} // namespace vorn
