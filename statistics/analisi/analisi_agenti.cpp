/*
 * Gives an agents' analysis its range of names, its two reference dates and the previous year's
 * tables. Campi_date has to run before Azzera_variabili or Controlla_date, because both use the
 * date fields without testing them. Controlla_date checks that the two years are consecutive,
 * while Apri_precedenti works from ME_DATA alone, taking its year less one. The opened tables stay
 * in m_precedenti until the next reset, the next opening or the destructor.
 */
#include "statistics/analisi/analisi_agenti.h"

#include "selezioni/intervallo_nominativi.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

// 29 February becomes the 28th whether or not anno is a leap year, so no year is asked for a day
// it lacks: 29.2.2024 moved to 2023 gives 28.2.2023.
QDate Giorno_in_anno(const QDate &giorno, int anno)
{
    if (giorno.month() == 2 && giorno.day() == 29)
        return QDate(anno, 2, 28);
    return QDate(anno, giorno.month(), giorno.day());
}

Analisi_agenti::Analisi_agenti(QWidget *owner, Configurazione_analisi configurazione)
    : Analisi_base(owner, std::move(configurazione))
{
    // The lambda holds this form, so Agenti must not outlive it; the destructor deletes it.
    Agenti = new Selezione_agenti(
        dxTS_DATI, Archivio(QStringLiteral("AGENTI")),
        [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); }, false, Image4);
    CB_ATTIVI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ATTIVI"));
    CB_ATTIVI->addItems({QStringLiteral("Attivi"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Selezione agenti"), {CB_ATTIVI});
}

Analisi_agenti::~Analisi_agenti()
{
    Chiudi_precedenti();
    delete Agenti;
}

void Analisi_agenti::Campi_date()
{
    ME_DATA = Data("ME_DATA");
    Riga(QStringLiteral("Fino a data anno corrente"), {ME_DATA});
    ME_DATAPRE = Data("ME_DATAPRE");
    Riga(QStringLiteral("Fino a data anno precedente"), {ME_DATAPRE});
}

void Analisi_agenti::Azzera_variabili()
{
    // The open tables belong to the year of the old ME_DATA, so they go before the date changes.
    Chiudi_precedenti();
    Analisi_base::Azzera_variabili();
    if (Archivio(QStringLiteral("AGENTI")).IsOpen())
        Agenti->Azzera();
    CB_ATTIVI->setCurrentIndex(0);
    const int anno = Anno_lavoro_ditta(Ditta());
    const QDate oggi = Oggi();
    if (ME_DATAELAB)
        ME_DATAELAB->setDate(oggi);
    // Today is moved into the working year: on 15.3.2025 with anno 2024 the two dates become
    // 15.3.2024 and 15.3.2023.
    const QDate data = Giorno_in_anno(oggi, anno);
    ME_DATA->setDate(data);
    ME_DATAPRE->setDate(Giorno_in_anno(data, anno - 1));
    Agenti->ED_CODICEINI->setFocus();
}

bool Analisi_agenti::Controlla_date(ui::DateEdit *limite)
{
    const auto errore = [](const QString &testo, QWidget *campo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (!Controllo_data(ME_DATA->text(), false, true))
        return errore(QStringLiteral("ATTENZIONE ! Selezionare la data di riferimento per l'anno corrente."), ME_DATA);
    if (!Controllo_data(ME_DATAPRE->text(), false, true))
        return errore(QStringLiteral("ATTENZIONE ! Selezionare la data di riferimento per l'anno precedente."),
                      ME_DATAPRE);
    if (limite && !Controllo_data(limite->text(), false, true))
        return errore(QStringLiteral("ATTENZIONE ! Selezionare la data limite ordinato."), limite);
    // Only the years are compared, day and month are free: 30.6.2024 goes with any date of 2023.
    const int anno = ME_DATA->date().year();
    if (ME_DATAPRE->date().year() + 1 != anno)
        return errore(QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nL'anno di riferimento della data "
                                     "esercizio precedente deve essere ") +
                          Numero_con_zeri(anno - 1, 4) + u'.',
                      ME_DATAPRE);
    return true;
}

bool Analisi_agenti::Apri_precedenti(const std::vector<Precedente> &tabelle)
{
    Chiudi_precedenti();
    QString cartella;
    if (!Area_anno(ME_DATA->date().year() - 1, cartella, nullptr, true) || cartella.isEmpty())
        return false;
    // Trailing separators are cut, but one character is kept so that a bare "/" survives.
    while (cartella.size() > 1 && (cartella.endsWith(u'\\') || cartella.endsWith(u'/')))
        cartella.chop(1);
    Anno_area anno;
    anno.cartella = cartella;
    // Every file is located before the first is opened, so a missing one leaves nothing to close.
    for (const Precedente &p : tabelle) {
        const QString nome = QString::fromLatin1(p.tabella);
        const QString dove = Cerca_file_percorso(nome + QStringLiteral(".DBF"), cartella);
        if (dove.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile ") + QString::fromUtf8(p.nome) +
                             QStringLiteral(" inesistente in area precedente.\n\nAnno precedente non considerato."));
            return false;
        }
        anno.file.insert(nome, dove);
    }
    for (const Precedente &p : tabelle) {
        auto t = std::make_unique<Tabella>(QString::fromLatin1(p.tabella));
        if (!Apri_tabella_anno(*t, anno, QString::fromLatin1(p.tabella))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file ") + QString::fromUtf8(p.nome) +
                             QStringLiteral(" in area precedente.\n\nAnno precedente non considerato."));
            // The tables opened before the failing one are closed too, so Precedente_aperta then
            // gives nullptr whatever the index.
            Chiudi_precedenti();
            return false;
        }
        t->Imposta_modo_veloce(true);
        // Kept in the order of tabelle, which is the index Precedente_aperta takes.
        m_precedenti.push_back(std::move(t));
    }
    return true;
}

void Analisi_agenti::Chiudi_precedenti()
{
    for (const auto &t : m_precedenti)
        t->Close();
    m_precedenti.clear();
}

bool Analisi_agenti::Solo_attivi() const
{
    return CB_ATTIVI->currentIndex() == 0;
}

void Analisi_agenti::Uscita_campo(QWidget *w, bool cambiato)
{
    // Uscita runs even when nothing changed. The cast below relies on it answering true only for a
    // line edit.
    if (!Agenti->Uscita(w, cambiato) || !cambiato || !Avviso_non_attivi)
        return;
    auto *e = static_cast<QLineEdit *>(w);
    Tabella &a = Archivio(QStringLiteral("AGENTI"));
    const QString nome = e->text().trimmed().toUpper();
    a.SetOrder(1);
    // A hit of Seek is not enough: the whole trimmed name must match, ignoring case. ATTIVO holds
    // 1 for an agent who is not active.
    if (!nome.isEmpty() && a.Seek(nome) && a.GetTrimString("NOMINATIVO").toUpper() == nome &&
        a.GetInteger("ATTIVO") == 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAgente non attivo."));
}

QWidget *Analisi_agenti::Primo_campo() const
{
    return Agenti ? Agenti->ED_CODICEINI : nullptr;
}

} // namespace vorn
