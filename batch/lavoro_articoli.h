#pragma once
// The batch jobs over a selection of articles or vehicle models: the batch
// frame with the article and vehicle selection panel on its input page
// (selezioni/selezione_articoli.h), the form's ARTICOLI or MEZZI and FORNITOR
// opened at show, and the two ways a job turns the selection into records:
// the walk of the table in the chosen order (each record inside the range
// and the filters handed to the job, " Elaborazione in corso ... Codice "
// and Esc at every record read) or the SQL conditions of the selection.
//
// The reset (show, F4, the end of every job) clears the panel, sets the
// supplier to 0, releases the table's record locks and goes back to the
// first order with the whole table as range; the focus goes to CB_TIPOORD.

#include "batch/lavoro_base.h"

#include "platform/ui/widgets_fwd.h"
#include "selezioni/selezione_articoli.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFormLayout;

namespace vorn {

class Condizioni_sql;
class Tabella;

class Lavoro_articoli : public Lavoro_base
{
public:
    Lavoro_articoli(QWidget *owner, const Impostazioni &impostazioni, Selezione_articoli::Impostazioni pannello);
    ~Lavoro_articoli() override;

    void Azzera_variabili() override;

    Selezione_articoli &Pannello() { return *m_pannello; }
    // The panel's table (ARTICOLI or MEZZI) and FORNITOR.
    Tabella &Tabella_pannello() { return *m_tabella; }
    Tabella &Fornitori() { return *m_fornitori; }

protected:
    // The walk of the selection; false from lavoro stops it. Result: the
    // records handed over, -1 when abandoned (Esc and Yes; titolo is the
    // question's caption; lasciato, when given, tells the abandon apart,
    // the records handed over before it standing) or stopped. stato: the
    // status text before each key.
    int Scorri(const std::function<bool(Tabella &)> &lavoro, const QString &titolo = {}, const QString &stato = {},
               bool *lasciato = nullptr);
    // The selection as conditions on the alias ("A").
    void Condizioni(Condizioni_sql &c, const QString &alias) const;
    // The records of the selection by one statement over the table (alias
    // A) with the job's own conditions, in key order; false with the
    // engine's text when the statement fails (istruzione, when given, gets
    // the statement). codice_maiuscolo: the code order's range and sort on
    // UPPER(A.CODICE).
    bool Record_selezionati(std::vector<uint32_t> &record, QString &errore,
                            const std::function<void(Condizioni_sql &)> &proprie = {}, bool codice_maiuscolo = false,
                            QString *istruzione = nullptr);
    // The same for a job: a failed statement (its message by errore, with
    // the statement that failed) or an empty selection is shown and the form
    // reset; true with records.
    bool Record_lavoro(std::vector<uint32_t> &record, Errore_sql errore,
                       const std::function<void(Condizioni_sql &)> &proprie = {});
    // A row of the input page, after the panel's.
    void Riga(const QString &titolo, std::initializer_list<QWidget *> controlli);
    // The controls of a job's rows: a drop-down list as wide as its items, a
    // signed number.
    static QComboBox *Lista_riga(QWidget *pagina, const QString &nome, const QStringList &voci = {});
    static ui::AlignEdit *Numero_riga(QWidget *pagina, const QString &nome, int decimali, int lunghezza);
    // The member's own tables, opened at show with the panel's.
    virtual std::vector<Tabella *> Tabelle() { return {}; }

    bool formShow() override;
    void enterEdit(QWidget *w) override;
    void exitEdit(QWidget *w) override;
    // A member's own exit rules, after the panel's.
    virtual void Uscita_campo(QWidget *, bool /*cambiato*/) {}

private:
    std::unique_ptr<Tabella> m_catalogo, m_tabella, m_fornitori;
    QFormLayout *m_campi = nullptr;
    std::unique_ptr<Selezione_articoli> m_pannello;
    bool m_azzeramento = false;
};

} // namespace vorn
