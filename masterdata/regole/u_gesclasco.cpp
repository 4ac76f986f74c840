/*
 * Builds and runs the form for article discount classes in TAB_CLS, on top of the shared
 * TFM_ANAGRAFICA form. Each class holds six purchase discounts and thirty sales rows of three
 * discounts, and each set has a read-only equivalent that scontitotali derives from the field
 * texts. The base form is configured through a descriptor, and its hooks refresh the equivalents
 * after loading, reset, field exit and just before writing. Saving passes through TB_CONFClick;
 * the member m_dopo tells Dopo_salvataggio whether to clear the form, reload the saved class or
 * start a new one with the same discounts.
 */
#include "masterdata/regole/u_gesclasco.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

namespace vorn {

TFM_GESCLASCO *FM_GESCLASCO = nullptr;

namespace {

Descrizione_scheda Descrizione_classi()
{
    Descrizione_scheda d;
    d.nome_form = QStringLiteral("FM_GESCLASCO");
    d.titolo = QStringLiteral(" Gestione Classi di Sconto Articoli");
    d.tabella = QStringLiteral("TAB_CLS");
    d.opzioni = QStringLiteral("MS");
    d.larghezza_codice = 5;
    d.campo_descrizione = QStringLiteral("NOTE1");
    d.bloccato = QStringLiteral(" Codice bloccato da altro utente");
    d.vuoto = QStringLiteral("Attenzione ! Archivio Classi di Sconto vuoto.");
    d.duplicato =
        QStringLiteral("ATTENZIONE ! Codice Classe di Sconto già presente in archivio. Codice non confermato");
    d.elimina = QStringLiteral("Eliminazione Classe di Sconto. Confermi ?");
    d.titolo_elimina = QStringLiteral(" Classi di Sconto ");
    d.titolo_lista = QStringLiteral("Classe di Sconto");
    d.lista = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 80, 1, QStringLiteral("UPPER(\"°\")")},
               {QStringLiteral("NOTE1"), QStringLiteral("Note"), 200, 0, {}},
               {QStringLiteral("NOTE2"), QStringLiteral("Note"), 200, 0, {}}};
    return d;
}

// Reads at most six fields; the places that are not supplied stay 0, so the same helper serves the
// six purchase discounts and the three of a sales row. An equivalent of exactly 0 gives an empty
// text, which leaves unused rows blank instead of showing a zero.
QString Testo_equivalente(const std::vector<QLineEdit *> &sconti)
{
    double s[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < sconti.size() && i < 6; ++i)
        s[i] = Stringa_in_numero(sconti[i]->text());
    const double e = Sconto_equivalente(s[0], s[1], s[2], s[3], s[4], s[5]);
    return e == 0 ? QString() : Arrotonda_testo(2, e);
}

} // namespace

TFM_GESCLASCO::TFM_GESCLASCO(QWidget *owner) : TFM_ANAGRAFICA(owner, Descrizione_classi())
{
    QLineEdit *codice = Testo(QStringLiteral("CODICE"), 5, true);
    QLineEdit *nota = Testo(QStringLiteral("NOTE1"), 80);
    Imposta_codice(codice, nota);
    BTR_CODICE->setToolTip(QStringLiteral("Ricerca la Classe di Sconto"));
    TB_PULIZIA->setText(QStringLiteral(" F4 Nuova"));
    TB_CONF->setText(QStringLiteral(" F10 Salva"));
    TB_DEL->setText(QStringLiteral(" Elimina"));
    TB_DEL->setToolTip(QStringLiteral("F3 - Elimina la Classe di Sconto"));
    // The two extra buttons exist only when the parent of TB_CONF is a QToolBar, which is why
    // later code tests their pointers before use. Buttons and function keys both go through Salva,
    // so they behave alike.
    if (auto *barra = qobject_cast<QToolBar *>(TB_CONF->parentWidget())) {
        TB_LASCIA = new ui::ToolButton(QStringLiteral(" F9 Salva e lascia"), barra, QStringLiteral("TB_LASCIA"));
        TB_CONTINUA = new ui::ToolButton(QStringLiteral(" F11 Salva e continua"), barra, QStringLiteral("TB_CONTINUA"));
        barra->addWidget(TB_LASCIA);
        barra->addWidget(TB_CONTINUA);
        QObject::connect(TB_LASCIA, &QToolButton::clicked, this, [this] { Salva(Dopo::Lascia); });
        QObject::connect(TB_CONTINUA, &QToolButton::clicked, this, [this] { Salva(Dopo::Continua); });
    }
    Riga(QStringLiteral("Codice"), {codice, BTR_CODICE});
    Riga(QStringLiteral("Note"), {nota});
    Riga(QString(), {Testo(QStringLiteral("NOTE2"), 80)});
    Riga(QString(), {Testo(QStringLiteral("NOTE3"), 80)});
    Riga(QStringLiteral("Attiva"),
         {Elenco(QStringLiteral("ATTIVA"), {QStringLiteral("Si"), QStringLiteral("No")}, QStringLiteral("SN"))});
    for (int i = 1; i <= 6; ++i)
        m_acquisto.push_back(Numero(QStringLiteral("SCONTOA_%1").arg(i), 2, 5));
    // The equivalent is built directly, not through Numero like the discounts, and takes neither
    // typing nor focus. Its value reaches the record through the explicit Replace in
    // Scrivi_altri_campi.
    m_medio = new ui::AlignEdit(this, QStringLiteral("AE_SCONTOA_M"));
    m_medio->setReadOnly(true);
    m_medio->setFocusPolicy(Qt::NoFocus);
    std::vector<QWidget *> acquisto(m_acquisto.begin(), m_acquisto.end());
    acquisto.push_back(m_medio);
    Gruppo(QStringLiteral("ACQUISTI"),
           {QString(), QStringLiteral("1°"), QStringLiteral("2°"), QStringLiteral("3°"), QStringLiteral("4°"),
            QStringLiteral("5°"), QStringLiteral("6°"), QStringLiteral("Medio")},
           {{QStringLiteral("% Sconti"), acquisto}});
    std::vector<Riga_gruppo> vendite;
    for (int n = 1; n <= 30; ++n) {
        // The row number is padded to two digits because it is part of the field name: n = 7 and k
        // = 2 give SCL_07_2, and the row's equivalent is AE_SCL_07_M.
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        std::array<QLineEdit *, 4> r{};
        for (int k = 1; k <= 3; ++k)
            r[size_t(k - 1)] = Numero(QStringLiteral("SCL_%1_%2").arg(nn).arg(k), 2, 5);
        r[3] = new ui::AlignEdit(this, QStringLiteral("AE_SCL_%1_M").arg(nn));
        r[3]->setReadOnly(true);
        r[3]->setFocusPolicy(Qt::NoFocus);
        m_listini.push_back(r);
        vendite.push_back({QString::number(n), {r[0], r[1], r[2], r[3]}});
    }
    Gruppo(QStringLiteral("VENDITE"),
           {QStringLiteral("List."), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("Medio")},
           vendite, 3);
}

// Recomputes every equivalent from the texts now in the fields. In a sales row r[3] is the result,
// so only r[0] to r[2] are passed in.
void TFM_GESCLASCO::scontitotali()
{
    m_medio->setText(Testo_equivalente(m_acquisto));
    for (auto &r : m_listini)
        r[3]->setText(Testo_equivalente({r[0], r[1], r[2]}));
}

void TFM_GESCLASCO::Dopo_caricamento()
{
    scontitotali();
    if (TB_LASCIA)
        Mostra_pulsante(TB_LASCIA, Abilita_salvataggio);
    if (TB_CONTINUA)
        Mostra_pulsante(TB_CONTINUA, Abilita_salvataggio);
}

// With an empty form F9 is offered and F11 is hidden. Tasto checks the same visibility, so the F11
// key saves nothing in this state.
void TFM_GESCLASCO::Dopo_azzeramento()
{
    scontitotali();
    if (TB_LASCIA)
        Mostra_pulsante(TB_LASCIA, true);
    if (TB_CONTINUA)
        Mostra_pulsante(TB_CONTINUA, false);
}

// TB_CONFClick takes no argument, so the choice travels in m_dopo. It returns to Nuova whether or
// not the save succeeds; otherwise a later plain F10 would repeat the last F9 or F11 behaviour.
bool TFM_GESCLASCO::Salva(Dopo dopo)
{
    m_dopo = dopo;
    const bool ok = TB_CONFClick();
    m_dopo = Dopo::Nuova;
    return ok;
}

void TFM_GESCLASCO::Dopo_salvataggio()
{
    switch (m_dopo) {
    case Dopo::Nuova:
        Azzera_variabili();
        return;
    // The record number is taken before the table is refreshed and repositioned. If either step
    // throws, the form is cleared so that it does not go on showing a class that could not be read
    // again.
    case Dopo::Continua: {
        // The class stays shown (and held): loaded again from what was written.
        const uint32_t record = Record_corrente;
        try {
            Archivio().Refresh();
            Archivio().Go(record);
        } catch (const TableError &e) {
            Errore_tabella(Archivio(), e);
            Azzera_variabili();
            return;
        }
        Carica_variabili();
        Mostra_messaggio(QStringLiteral("Dati Modificati."));
        Codice()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The texts must be copied before Azzera_variabili empties the fields. Code and notes are not
    // kept, and the equivalents are recomputed from the restored discounts. The changed marks are
    // cleared last, so the refilled values do not count as edits by the user.
    case Dopo::Lascia: {
        // New entry, but the discounts and the active switch stay for the next class.
        std::vector<std::pair<QLineEdit *, QString>> sconti;
        for (QLineEdit *e : m_acquisto)
            sconti.emplace_back(e, e->text());
        for (auto &r : m_listini)
            for (int k = 0; k < 3; ++k)
                sconti.emplace_back(r[size_t(k)], r[size_t(k)]->text());
        auto *attiva = findChild<QComboBox *>(QStringLiteral("CB_ATTIVA"));
        const int voce = attiva->currentIndex();
        Azzera_variabili();
        for (auto &[e, t] : sconti)
            e->setText(t);
        attiva->setCurrentIndex(voce);
        scontitotali();
        keys().clearAllChanged();
        return;
    }
    }
}

// The keypad flag is ignored, but any other modifier, as in Shift+F9, leaves the key unhandled
// here. Plain F9 and F11 are consumed even when their button is hidden.
bool TFM_GESCLASCO::Tasto(QWidget *, QKeyEvent *e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (e->key() == Qt::Key_F9) {
        if (TB_LASCIA && Pulsante_visibile(TB_LASCIA))
            Salva(Dopo::Lascia);
        return true;
    }
    if (e->key() == Qt::Key_F11) {
        if (TB_CONTINUA && Pulsante_visibile(TB_CONTINUA))
            Salva(Dopo::Continua);
        return true;
    }
    return false;
}

void TFM_GESCLASCO::Uscita_campo(QWidget *)
{
    scontitotali();
}

void TFM_GESCLASCO::Scrivi_altri_campi(bool)
{
    // Brings m_medio up to date first, since its text is what gets stored, even if focus has not
    // yet left an edited discount.
    scontitotali();
    // The equivalent purchase discount counts only for an active class.
    const bool attiva = findChild<QComboBox *>(QStringLiteral("CB_ATTIVA"))->currentIndex() < 1;
    Archivio().Replace("SCONTOA_M", R_DOUBLE, attiva ? Stringa_in_numero(m_medio->text()) : 0.0);
}

} // namespace vorn
