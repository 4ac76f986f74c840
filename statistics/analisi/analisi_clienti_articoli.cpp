/*
 * Builds a panel of customer and article filters, checks each code against its table and gathers
 * the values for a run. A code field is one entry of m_campi, tying the edit to its table, label
 * and button; a click on the button and a change in the edit both end in Cerca, which picks the
 * lookup from the entry. The article and the supplier have handlers of their own.
 * Campi_clienti_articoli must have built the panel before Leggi_selezione is called, since the
 * fields are read without a null test. The grouping levels stand apart: Campi_livelli makes their
 * combos and Leggi_livelli turns them into numbers and a heading.
 */
#include "statistics/analisi/analisi_clienti_articoli.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/livelli_raggruppamento.h"
#include "platform/report/pipeline.h"
#include "platform/ui/controls.h"

#include <QLabel>

namespace vorn {

namespace pannello_clienti_articoli {

// Works on its own copy and appends only the names not yet listed, so the caller's entries keep
// their order and none is doubled. It is a free function because its result is needed for the base
// constructor, before this object's members exist.
Configurazione_analisi Con_tabelle_pannello(Configurazione_analisi c)
{
    for (const char *t : {"AGENTI", "ARTICOLI", "CLASSI", "CLIENTI", "FORNITOR", "GRUPPI", "TAB_ISO", "TAB_PRV",
                          "TAB_REG", "TIPOPROD", "TIPOSTAT", "TIPOSTMA", "ZONE"})
        if (!c.archivi.contains(QString::fromLatin1(t)))
            c.archivi.append(QString::fromLatin1(t));
    return c;
}

QLabel *Titolo(QWidget *pagina, const char *testo)
{
    auto *l = new QLabel(QString::fromUtf8(testo), pagina);
    l->setContentsMargins(12, 0, 0, 0);
    return l;
}

} // namespace pannello_clienti_articoli

Analisi_clienti_articoli::Analisi_clienti_articoli(QWidget *owner, Configurazione_analisi configurazione)
    : Analisi_base(owner, pannello_clienti_articoli::Con_tabelle_pannello(std::move(configurazione)))
{
    using namespace pannello_clienti_articoli;
    // The panel registers 15 code fields, and Campi_clienti_articoli holds references and pointers
    // to entries while it adds more. With room for 16 the vector never moves them; a panel with
    // more than 16 fields needs a larger number here, or those references dangle.
    m_campi.reserve(16);
}

Analisi_clienti_articoli::~Analisi_clienti_articoli() = default;

// The three widgets take their names from one stem: "PROV" gives ED_PROV, BTR_PROV and LB_D_PROV.
// The returned reference points into m_campi and lasts only as long as the vector does not grow
// past its reserve.
Analisi_clienti_articoli::Voce_codice &Analisi_clienti_articoli::Campo_codice(const char *nome, Codici tabella,
                                                                              int larghezza, const char *suggerimento)
{
    using namespace pannello_clienti_articoli;
    const QString n = QString::fromLatin1(nome);
    auto *e = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_") + n, larghezza);
    // Room for larghezza capital W's, the widest case, plus 12 pixels for the frame and margins.
    e->setFixedWidth(fontMetrics().horizontalAdvance(QString(larghezza, QLatin1Char('W'))) + 12);
    auto *b = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_") + n);
    b->setToolTip(QString::fromUtf8(suggerimento));
    // Without a focus policy the button does not take the focus when clicked, so the click by
    // itself does not count as leaving the edit.
    b->setFocusPolicy(Qt::NoFocus);
    // The click carries the edit's name instead of a reference to its entry, so it stays valid
    // wherever the entry lies; BTR_CODICEClick finds it again through Campo_di.
    const QString edit = e->objectName();
    connect(b, &QToolButton::clicked, this, [this, edit] { BTR_CODICEClick(edit); });
    auto *l = Descrizione(qPrintable(QStringLiteral("LB_D_") + n));
    l->setMinimumWidth(200);
    m_campi.push_back({edit, tabella, e, l, b});
    return m_campi.back();
}

void Analisi_clienti_articoli::Campi_clienti_articoli()
{
    using namespace pannello_clienti_articoli;
    QWidget *p = dxTS_DATI;
    // The counterpart of Campo_codice for numeric codes, whose names share no stem (AE_COD_ZON
    // goes with BTR_ZONA), so each is passed in full. It returns the edit, not the entry.
    auto numero = [this](const char *nome, const char *bottone, const char *etichetta, Codici t,
                         const char *suggerimento) {
        auto *e = Numero(nome, 4);
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(bottone));
        b->setToolTip(QString::fromUtf8(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        const QString edit = QString::fromLatin1(nome);
        connect(b, &QToolButton::clicked, this, [this, edit] { BTR_CODICEClick(edit); });
        auto *l = Descrizione(etichetta);
        l->setMinimumWidth(200);
        m_campi.push_back({edit, t, e, l, b});
        return e;
    };

    // The customer fields in their Enter order: customer, ISO code, agent,
    // status, category, group, zone, region, province, postcodes.
    Campi_cliente(&Archivio(QStringLiteral("CLIENTI")));
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    Voce_codice &iso = Campo_codice("CODISO", Codici::Iso, 2, "Ricerca il codice iso");
    // The entry stores a plain QLineEdit; the cast back is valid because Campo_codice creates a
    // ui::CodeEdit. The fields made by numero are ui::AlignEdit and must not be cast this way.
    ED_CODISO = static_cast<ui::CodeEdit *>(iso.edit);
    Riga(QStringLiteral("Codice Iso"), {iso.edit, iso.pulsante, iso.etichetta});
    Campi_agente(&Archivio(QStringLiteral("AGENTI")), false, QStringLiteral("Agente"));
    BTR_AGENTE->setToolTip(QStringLiteral("Ricerca l'agente"));

    Voce_codice &st = Campo_codice("STATUS", Codici::Status_cliente, 2, "Ricerca lo status");
    ED_STATUS = static_cast<ui::CodeEdit *>(st.edit);
    // Status and category are looked up in the same table, TIPOSTAT; Cerca tells them apart by the
    // edit's name, and only to choose the title.
    Voce_codice &cat = Campo_codice("CATEGORIA", Codici::Status_cliente, 2, "Ricerca la categoria");
    ED_CATEGORIA = static_cast<ui::CodeEdit *>(cat.edit);
    Riga(QStringLiteral("Status"),
         {st.edit, st.pulsante, st.etichetta, Titolo(p, "Categoria"), cat.edit, cat.pulsante, cat.etichetta});
    // The customer group has no button and no entry in m_campi, so its text is not checked when
    // the field is left. The two postcodes below are treated alike.
    ED_GRUPPO = new ui::CodeEdit(p, QStringLiteral("ED_GRUPPO"), 12);
    ED_GRUPPO->setFixedWidth(fontMetrics().horizontalAdvance(QString(12, QLatin1Char('W'))) + 12);
    AE_COD_ZON = numero("AE_COD_ZON", "BTR_ZONA", "LB_D_COD_ZON", Codici::Zona, "Ricerca la zona");
    // back() is the zone's entry only until the next field is added, so it has to be taken here,
    // before the region is created.
    Voce_codice &zona = m_campi.back();
    AE_COD_REG = numero("AE_COD_REG", "BTR_REGIONE", "LB_D_COD_REG", Codici::Regione, "Ricerca la regione");
    Voce_codice &reg = m_campi.back();
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO, Titolo(p, "Zona"), AE_COD_ZON, zona.pulsante, zona.etichetta,
                                    Titolo(p, "Regione"), AE_COD_REG, reg.pulsante, reg.etichetta});
    Voce_codice &prov = Campo_codice("PROV", Codici::Provincia, 2, "Ricerca la provincia");
    ED_PROV = static_cast<ui::CodeEdit *>(prov.edit);
    ED_DACAP = new ui::CodeEdit(p, QStringLiteral("ED_DACAP"), 5);
    ED_ACAP = new ui::CodeEdit(p, QStringLiteral("ED_ACAP"), 5);
    for (QLineEdit *e : {ED_DACAP, ED_ACAP})
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    Riga(QStringLiteral("Provincia"),
         {prov.edit, prov.pulsante, prov.etichetta, Titolo(p, "Da C.a.p."), ED_DACAP, Titolo(p, "a C.a.p."), ED_ACAP});

    // The article stays out of m_campi because its list works differently; Uscita_campo and
    // BTR_ARTICOLOClick deal with it by name.
    ED_ARTICOLO = new ui::CodeEdit(p, QStringLiteral("ED_ARTICOLO"), 20);
    ED_ARTICOLO->setFixedWidth(fontMetrics().horizontalAdvance(QString(20, QLatin1Char('W'))) + 12);
    BTR_ARTICOLO = new ui::LookupButton(p, QStringLiteral("BTR_ARTICOLO"));
    BTR_ARTICOLO->setToolTip(QStringLiteral("Ricerca il codice"));
    BTR_ARTICOLO->setFocusPolicy(Qt::NoFocus);
    connect(BTR_ARTICOLO, &QToolButton::clicked, this, [this] { BTR_ARTICOLOClick(); });
    Riga(QStringLiteral("Articolo"), {ED_ARTICOLO, BTR_ARTICOLO});
    Voce_codice &acat = Campo_codice("ACATEGORIA", Codici::Status_articolo, 5, "Ricerca la categoria");
    ED_ACATEGORIA = static_cast<ui::CodeEdit *>(acat.edit);
    Voce_codice &tp = Campo_codice("TIPO_PROD", Codici::Tipo_prodotto, 5, "Ricerca il tipo prodotto");
    ED_TIPO_PROD = static_cast<ui::CodeEdit *>(tp.edit);
    Riga(QStringLiteral("Categoria"),
         {acat.edit, acat.pulsante, acat.etichetta, Titolo(p, "Tipo prodotto"), tp.edit, tp.pulsante, tp.etichetta});
    Voce_codice &gr = Campo_codice("AGRUPPO", Codici::Gruppo, 10, "Ricerca il gruppo merceologico");
    ED_AGRUPPO = static_cast<ui::CodeEdit *>(gr.edit);
    Voce_codice &cl = Campo_codice("CLASSE", Codici::Classe, 10, "Ricerca la classe");
    ED_CLASSE = static_cast<ui::CodeEdit *>(cl.edit);
    Riga(QStringLiteral("Gruppo"),
         {gr.edit, gr.pulsante, gr.etichetta, Titolo(p, "Classe"), cl.edit, cl.pulsante, cl.etichetta});
    // The supplier's code is split over two edits, which an entry of m_campi cannot hold, so it
    // has its own button handler and its own check.
    AE_MMCC_FORAB = Numero("AE_MMCC_FORAB", 4);
    AE_SSSS_FORAB = Numero("AE_SSSS_FORAB", 4);
    BTR_MCSSFORAB = new ui::LookupButton(p, QStringLiteral("BTR_MCSSFORAB"));
    BTR_MCSSFORAB->setToolTip(QStringLiteral("Ricerca il fornitore"));
    BTR_MCSSFORAB->setFocusPolicy(Qt::NoFocus);
    connect(BTR_MCSSFORAB, &QToolButton::clicked, this, [this] { BTR_MCSSFORABClick(); });
    LB_D_MCSS_FORAB = Descrizione("LB_D_MCSS_FORAB");
    LB_D_MCSS_FORAB->setMinimumWidth(240);
    Riga(QStringLiteral("Fornitore"), {AE_MMCC_FORAB, AE_SSSS_FORAB, BTR_MCSSFORAB, LB_D_MCSS_FORAB});
    // The order of these names fixes the index in ED_ARTSTATUS, which Leggi_selezione reads by
    // number: 0 is the plain status, 1 to 4 are A to D. The titles below must follow the same
    // order.
    const char *status[] = {"ARTSTATUS", "ARTSTATUSA", "ARTSTATUSB", "ARTSTATUSC", "ARTSTATUSD"};
    const char *titoli[] = {"Status", "Status A", "Status B", "Status C", "Status D"};
    std::array<Voce_codice *, 5> s{};
    for (int i = 0; i < 5; ++i) {
        // Pointers to entries are kept while later turns add more, which holds only thanks to the
        // reserve in the constructor.
        s[size_t(i)] = &Campo_codice(status[i], Codici::Status_articolo, 5,
                                     i == 0 ? "Ricerca lo status articolo" : "Ricerca lo status");
        ED_ARTSTATUS[size_t(i)] = static_cast<ui::CodeEdit *>(s[size_t(i)]->edit);
    }
    // Two fields share a row: i = 0 gives Status with A, i = 2 gives B with C, and i = 4 leaves D
    // on a row by itself.
    for (int i = 0; i < 5; i += 2) {
        if (i + 1 < 5)
            Riga(QString::fromLatin1(titoli[i]),
                 {s[size_t(i)]->edit, s[size_t(i)]->pulsante, s[size_t(i)]->etichetta, Titolo(p, titoli[i + 1]),
                  s[size_t(i + 1)]->edit, s[size_t(i + 1)]->pulsante, s[size_t(i + 1)]->etichetta});
        else
            Riga(QString::fromLatin1(titoli[i]), {s[size_t(i)]->edit, s[size_t(i)]->pulsante, s[size_t(i)]->etichetta});
    }
}

QWidget *Analisi_clienti_articoli::Primo_campo() const
{
    using namespace pannello_clienti_articoli;
    return AE_MMCC;
}

// The name is the edit's full name in its exact case: "ED_ARTSTATUSB" is found, "ARTSTATUSB" gives
// nullptr. So do fields outside m_campi, such as ED_ARTICOLO.
const Analisi_clienti_articoli::Voce_codice *Analisi_clienti_articoli::Campo_di(const QString &edit) const
{
    for (const Voce_codice &c : m_campi)
        if (c.nome == edit)
            return &c;
    return nullptr;
}

QString Analisi_clienti_articoli::Pezzo_selezione(const QString &titolo, const QLineEdit *campo,
                                                  const QLabel *descrizione, int coda)
{
    const QString c = campo->text().trimmed();
    // Zero means no choice only in a numeric edit; in another edit a code "0" is real and gets
    // printed.
    if (c.isEmpty() || (dynamic_cast<const ui::AlignEdit *>(campo) && Stringa_in_intero(c) == 0))
        return {};
    // With title "Zona ", code 5, description "Nord" and coda 2 the piece is "Zona 5/Nord" and two
    // blanks. A null descrizione still leaves the slash: "Zona 5/".
    return titolo + c + u'/' + (descrizione ? descrizione->text().trimmed() : QString()) + QString(coda, u' ');
}

std::unique_ptr<report::Pipeline> Analisi_clienti_articoli::Pipeline_livelli(Tabella &righe, int livelli)
{
    // The order comes first, since it decides which row GoTop reaches.
    righe.SetOrder(1);
    righe.GoTop();
    auto p = report::tablePipeline(QStringLiteral("PP_STAMPA"), righe);
    p->tag = livelli - 1;
    return p;
}

// Gives nullptr for a field without an entry in m_campi, so the caller has to test the result.
// Pulsante_campo does the same.
ui::DescLabel *Analisi_clienti_articoli::Etichetta_campo(const QString &edit) const
{
    const Voce_codice *c = Campo_di(edit);
    return c ? c->etichetta : nullptr;
}

ui::LookupButton *Analisi_clienti_articoli::Pulsante_campo(const QString &edit) const
{
    const Voce_codice *c = Campo_di(edit);
    return c ? c->pulsante : nullptr;
}

// The code tables' shared lookups: their lists' columns and widths are the
// routines' own, the caption follows the field.
bool Analisi_clienti_articoli::Cerca(const Voce_codice &c, bool lista)
{
    using namespace pannello_clienti_articoli;
    const QString codice = c.edit->text().trimmed();
    QString descrizione, trovato;
    int r = 0;
    switch (c.tabella) {
    case Codici::Iso:
        r = Cerca_codice_iso(codice, descrizione, trovato, lista, &Archivio(QStringLiteral("TAB_ISO")));
        break;
    case Codici::Status_cliente:
        r = Cerca_status_clifor(codice, descrizione, trovato, lista, &Archivio(QStringLiteral("TIPOSTAT")),
                                c.nome == u"ED_CATEGORIA" ? QStringLiteral("Categoria") : QStringLiteral("Status"));
        break;
    case Codici::Provincia: {
        Codice_cercato k{.codice = codice, .lista = lista, .tabella = &Archivio(QStringLiteral("TAB_PRV"))};
        k.titolo = QStringLiteral("Provincia");
        r = Cerca_provincia(k);
        descrizione = k.descrizione;
        trovato = k.codice_trovato;
        break;
    }
    case Codici::Zona:
    // Zone and region are looked up by number, so the text is converted on the way in and the
    // number found is turned back into text for the common ending below.
    case Codici::Regione: {
        int numero = 0;
        r = c.tabella == Codici::Zona
                ? Cerca_zona(Stringa_in_intero(codice), descrizione, numero, lista, &Archivio(QStringLiteral("ZONE")))
                : Cerca_regione(Stringa_in_intero(codice), descrizione, numero, lista,
                                &Archivio(QStringLiteral("TAB_REG")));
        trovato = Intero_o_vuoto(numero);
        break;
    }
    case Codici::Status_articolo: {
        Codice_cercato k{.codice = codice, .lista = lista, .tabella = &Archivio(QStringLiteral("TIPOSTMA"))};
        // The article category and the five article statuses share TIPOSTMA, so the caption alone
        // tells the user which field the list is for. A derived form can change the category's
        // caption through m_titolo_acategoria.
        k.titolo = c.nome == u"ED_ACATEGORIA" ? m_titolo_acategoria : QStringLiteral("Status");
        r = Cerca_status_articolo(k);
        descrizione = k.descrizione;
        trovato = k.codice_trovato;
        break;
    }
    case Codici::Tipo_prodotto:
        r = Cerca_tipo_prodotto(codice, descrizione, trovato, lista, &Archivio(QStringLiteral("TIPOPROD")), false);
        break;
    case Codici::Gruppo:
        r = Cerca_gruppo(codice, descrizione, trovato, lista, &Archivio(QStringLiteral("GRUPPI")), 1);
        break;
    case Codici::Classe:
        r = Cerca_classe(codice, descrizione, trovato, lista, &Archivio(QStringLiteral("CLASSI")));
        break;
    }
    // Three outcomes: a code found fills edit and label; a list closed without a choice empties
    // both; a silent lookup that fails leaves both as they were, so that Uscita_campo can go on to
    // open the list with the typed code still there.
    if (r > 0) {
        // The table's spelling replaces the typed one, trimmed and in capitals; zone and region
        // are numbers and need neither.
        c.edit->setText(c.tabella == Codici::Zona || c.tabella == Codici::Regione ? trovato
                                                                                  : trovato.trimmed().toUpper());
        c.etichetta->setText(descrizione.trimmed());
    } else if (lista) {
        c.edit->clear();
        c.etichetta->clear();
    }
    if (lista)
        c.edit->setFocus();
    return r > 0;
}

void Analisi_clienti_articoli::BTR_CODICEClick(const QString &edit)
{
    using namespace pannello_clienti_articoli;
    // A name that is not in m_campi is ignored.
    if (const Voce_codice *c = Campo_di(edit))
        Cerca(*c, true);
}

void Analisi_clienti_articoli::Uscita_campo(QWidget *w, bool cambiato)
{
    using namespace pannello_clienti_articoli;
    // Half a supplier code cannot be looked up, so nothing happens until the second half is left.
    if (w == AE_MMCC_FORAB)
        return;
    if (w == AE_SSSS_FORAB) {
        // A first half typed with the second left blank counts as a change, even though the second
        // edit itself was not touched. With 20 and a blank, the check runs on 20 and 0; without
        // this the code would go unchecked.
        Uscita_fornitore(cambiato ||
                         (Stringa_in_intero(AE_MMCC_FORAB->text()) != 0 && AE_SSSS_FORAB->text().trimmed().isEmpty()));
        return;
    }
    if (w == ED_ARTICOLO) {
        if (!cambiato || ED_ARTICOLO->text().trimmed().isEmpty())
            return;
        Tabella &a = Archivio(QStringLiteral("ARTICOLI"));
        a.Refresh();
        a.SetOrder(1);
        const QString codice = ED_ARTICOLO->text().trimmed().toUpper();
        // The code is padded to 20 characters so that the search is for the whole of it: "AB1"
        // goes in with 17 blanks and cannot stop at "AB12". The comparison then confirms the row.
        // A code that is found leaves the typed text as it is.
        if (!a.Seek(codice.leftJustified(20, QLatin1Char(' '))) || a.GetTrimString("CODICE").toUpper() != codice)
            BTR_ARTICOLOClick();
        return;
    }
    for (const Voce_codice &c : m_campi)
        if (c.edit == w) {
            if (!cambiato)
                return;
            const QString codice = c.edit->text().trimmed();
            // An empty code, or a zone or region of 0, is no filter: the old description goes and
            // no list opens. The 0 stays in the edit, and Pezzo_selezione later treats it as
            // empty.
            if (codice.isEmpty() ||
                ((c.tabella == Codici::Zona || c.tabella == Codici::Regione) && Stringa_in_intero(codice) == 0)) {
                c.etichetta->clear();
                return;
            }
            // The first call searches silently; only if it fails does the second open the list,
            // where leaving without a choice blanks the field.
            if (!Cerca(c, false))
                Cerca(c, true);
            return;
        }
}

int Analisi_clienti_articoli::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Clienti"), QStringLiteral("Ragione Sociale"), false);
}

void Analisi_clienti_articoli::BTR_ARTICOLOClick()
{
    using namespace pannello_clienti_articoli;
    Tabella &a = Archivio(QStringLiteral("ARTICOLI"));
    const int r = Apri_lista_articoli(a, {.codice = ED_ARTICOLO->text().trimmed(),
                                          .ordine = 1,
                                          .mostra_sempre = true,
                                          .fornitor = &Archivio(QStringLiteral("FORNITOR"))});
    // The list's answer is a record number of either sign, and 0 means no choice: both 12 and -12
    // go to record 12. The supplier's list below accepts positive answers only.
    if (r != 0) {
        a.Go(uint32_t(r < 0 ? -r : r));
        const QString codice = a.GetTrimString("CODICE");
        ED_ARTICOLO->setText(m_articolo_maiuscolo ? codice.toUpper() : codice);
    } else {
        ED_ARTICOLO->clear();
    }
    ED_ARTICOLO->setFocus();
}

void Analisi_clienti_articoli::Uscita_fornitore(bool cambiato)
{
    using namespace pannello_clienti_articoli;
    const int mmcc = Stringa_in_intero(AE_MMCC_FORAB->text()), ssss = Stringa_in_intero(AE_SSSS_FORAB->text());
    // Two blank halves remove the old name even when nothing changed, which is why this comes
    // before the test on cambiato.
    if (AE_MMCC_FORAB->text().trimmed().isEmpty() && AE_SSSS_FORAB->text().trimmed().isEmpty()) {
        LB_D_MCSS_FORAB->clear();
        return;
    }
    if (!cambiato)
        return;
    Tabella &f = Archivio(QStringLiteral("FORNITOR"));
    f.Refresh();
    f.SetOrder(1);
    // The key joins the two numbers, each 4 wide, and both are compared again on the row reached,
    // so a neighbouring supplier is not taken for the one typed. When there is no match the list
    // opens.
    if (f.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && f.GetInteger("MMCC") == mmcc &&
        f.GetInteger("SSSS") == ssss)
        LB_D_MCSS_FORAB->setText(f.GetTrimString("RAG_SOC"));
    else
        BTR_MCSSFORABClick();
}

void Analisi_clienti_articoli::BTR_MCSSFORABClick()
{
    using namespace pannello_clienti_articoli;
    Tabella &f = Archivio(QStringLiteral("FORNITOR"));
    const int r =
        Apri_lista_conti(f, Stringa_in_intero(AE_MMCC_FORAB->text()), Stringa_in_intero(AE_SSSS_FORAB->text()),
                         QStringLiteral("Fornitori"), QStringLiteral("Fornitore"), false);
    // A choice fills both halves and the name together; no choice empties all three, so a half
    // code or a name without its code never remains. The focus goes to the second half after a
    // choice, to the first otherwise.
    if (r > 0) {
        f.Go(uint32_t(r));
        AE_MMCC_FORAB->setText(Intero_o_vuoto(f.GetInteger("MMCC")));
        AE_SSSS_FORAB->setText(Intero_o_vuoto(f.GetInteger("SSSS")));
        LB_D_MCSS_FORAB->setText(f.GetTrimString("RAG_SOC"));
        AE_SSSS_FORAB->setFocus();
    } else {
        AE_MMCC_FORAB->clear();
        AE_SSSS_FORAB->clear();
        LB_D_MCSS_FORAB->clear();
        AE_MMCC_FORAB->setFocus();
    }
}

// The texts are taken as they stand and no code is looked up again here; the checks were made when
// each field was left. Normalizza then works on the copy, and only the postcodes are carried back
// to the panel.
Selezione_clienti_articoli Analisi_clienti_articoli::Leggi_selezione()
{
    using namespace pannello_clienti_articoli;
    Selezione_clienti_articoli s;
    s.mmcc = Mmcc();
    s.ssss = Ssss();
    s.codiso = ED_CODISO->text();
    s.status = ED_STATUS->text();
    s.categoria = ED_CATEGORIA->text();
    s.gruppo = ED_GRUPPO->text();
    s.provincia = ED_PROV->text();
    s.da_cap = ED_DACAP->text();
    s.a_cap = ED_ACAP->text();
    s.cod_age = Agente();
    s.cod_zon = Stringa_in_intero(AE_COD_ZON->text());
    s.cod_reg = Stringa_in_intero(AE_COD_REG->text());
    s.articolo = ED_ARTICOLO->text();
    s.acategoria = ED_ACATEGORIA->text();
    s.tipo_prod = ED_TIPO_PROD->text();
    s.agruppo = ED_AGRUPPO->text();
    s.classe = ED_CLASSE->text();
    s.artstatus = ED_ARTSTATUS[0]->text();
    s.artstatusa = ED_ARTSTATUS[1]->text();
    s.artstatusb = ED_ARTSTATUS[2]->text();
    s.artstatusc = ED_ARTSTATUS[3]->text();
    s.artstatusd = ED_ARTSTATUS[4]->text();
    s.mmcc_forab = Stringa_in_intero(AE_MMCC_FORAB->text());
    s.ssss_forab = Stringa_in_intero(AE_SSSS_FORAB->text());
    if (s.Normalizza()) {
        ED_DACAP->clear();
        ED_ACAP->clear();
    }
    return s;
}

void Analisi_clienti_articoli::Campi_livelli(const QStringList &voci)
{
    // The levels one under another, as in every statistics form.
    QWidget *blocco = Blocco();
    std::vector<std::pair<QString, std::vector<QWidget *>>> righe;
    for (int i = 0; i < 4; ++i) {
        CB_RAG[size_t(i)] = new ui::ComboBox(blocco, QStringLiteral("CB_RAG%1").arg(i + 1));
        // The first level cannot be switched off, so it lacks this entry. The same grouping
        // therefore sits one place lower in the first combo than in the others, which
        // Leggi_livelli evens out.
        if (i > 0)
            CB_RAG[size_t(i)]->addItem(QStringLiteral("Disattivato"));
        CB_RAG[size_t(i)]->addItems(voci);
        righe.push_back({QStringLiteral("%1° Livello").arg(i + 1), {CB_RAG[size_t(i)]}});
    }
    righe.back().second.push_back(Image4);
    Righe_blocco(blocco, QStringLiteral(" Raggruppamenti "), righe);
}

bool Analisi_clienti_articoli::Leggi_livelli(std::array<int, 4> &scelte, int &livelli, QString &intestazione)
{
    // After the + 1 on the first combo all four numbers mean the same: 0 is off and n is the nth
    // entry of voci. If the first and second combos both show the second entry, both give 2.
    scelte = {CB_RAG[0]->currentIndex() + 1, CB_RAG[1]->currentIndex(), CB_RAG[2]->currentIndex(),
              CB_RAG[3]->currentIndex()};
    // On a refused choice scelte is already overwritten, while livelli and intestazione keep their
    // old values; the caller must stop on false.
    if (const QString m = Controlla_scelte_livelli(scelte); !m.isEmpty()) {
        Mostra_messaggio(m);
        CB_RAG[0]->setFocus();
        return false;
    }
    livelli = Numero_livelli_attivi(scelte);
    intestazione = QStringLiteral("per ") + CB_RAG[0]->currentText();
    // Relies on the active levels being the first ones, without gaps. With two levels on "Cliente"
    // and "Articolo" the heading reads "per Cliente + Articolo".
    for (int i = 1; i < livelli; ++i)
        intestazione += QStringLiteral(" + ") + CB_RAG[size_t(i)]->currentText();
    return true;
}

} // namespace vorn
