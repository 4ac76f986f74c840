/*
 * Runs the extra checks that an ini file in the CONTROLLI folder defines for a form, and tells the
 * caller whether to go on. Each key names a control and its value holds a condition and a message
 * parted by "||". preparaCondizione replaces the placeholders in the condition with parameters,
 * whose values valore reads from the controls, and the expression is then evaluated. The first
 * condition found true decides the result; with no file, no section or no true condition the
 * answer is true.
 */
#include "lib/interfaccia/controlli_personalizzati.h"

#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/table/expr.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <exception>
#include <map>
#include <vector>

namespace vorn {

namespace {

// Guards both the ini keys and the placeholders. The comparison is case sensitive, so callers pass
// names already in upper case.
bool prefissoValido(const QString &nome)
{
    return nome.startsWith(u"ED_") || nome.startsWith(u"AE_") || nome.startsWith(u"ME_") || nome.startsWith(u"CB_");
}

QWidget *componente(QWidget *form, const QString &nome)
{
    // findChild searches only below the form, so the form's own name is compared first.
    if (form->objectName() == nome)
        return form;
    return form->findChild<QWidget *>(nome);
}

QString testoControllo(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex());
    return {};
}

// The control's value as the condition sees it: inside a literal always a
// text; standing alone a text (ED_), a number (AE_, CB_) or a date (ME_).
XValue valore(const QString &nome, QWidget *w, bool in_letterale)
{
    QString t = testoControllo(w);
    // What could end or open a literal around the placeholder goes.
    static const QRegularExpression delimitatori(QStringLiteral("[\"'\\[\\]]"));
    t.remove(delimitatori);
    if (nome.startsWith(u"AE_")) {
        if (t.isEmpty())
            t = QStringLiteral("0");
        t.replace(u',', u'.');
    }
    // The literal test comes first: a date or number placed inside quotes is joined to the text
    // around it and must itself be a text.
    if (in_letterale || nome.startsWith(u"ED_"))
        return XValue::text(t);
    if (nome.startsWith(u"ME_"))
        return XValue::date(ctodJulian(t.toLatin1().toStdString()));
    return XValue::number(t.toDouble());
}

// The condition with each placeholder turned into a parameter ?n; false
// when the line is malformed (a lone bracket or an unknown control).
bool preparaCondizione(QWidget *form, const QString &condizione, QString &espressione, std::vector<XValue> &parametri)
{
    espressione.clear();
    parametri.clear();
    // The key includes the literal flag because the same control can give two different values, a
    // text inside quotes and a number or date outside. A repeated placeholder of the same kind
    // reuses its parameter.
    std::map<std::pair<QString, bool>, int> indici;
    QChar virgolette; // the quote of the literal the scan is in, null outside
    for (qsizetype i = 0; i < condizione.size(); ++i) {
        const QChar c = condizione.at(i);
        // Angle brackets belong to placeholders alone, even inside a literal, so a condition
        // cannot use them as comparison signs.
        if (c == u'>')
            return false;
        if (c != u'<') {
            if (virgolette.isNull() && (c == u'"' || c == u'\''))
                virgolette = c;
            else if (c == virgolette)
                virgolette = QChar();
            espressione += c;
            continue;
        }
        const qsizetype fine = condizione.indexOf(u'>', i + 1);
        if (fine < 0)
            return false;
        const QString nome = condizione.mid(i + 1, fine - i - 1).trimmed().toUpper();
        QWidget *w = prefissoValido(nome) ? componente(form, nome) : nullptr;
        if (!w)
            return false;
        const bool in_letterale = !virgolette.isNull();
        auto [it, nuovo] = indici.try_emplace({nome, in_letterale}, int(parametri.size()) + 1);
        if (nuovo)
            parametri.push_back(valore(nome, w, in_letterale));
        const QString p = QStringLiteral("?") + QString::number(it->second);
        // Inside a literal the quote is closed, the parameter joined with + and the quote opened
        // again: "A<ED_COD>B" = <ED_COD> becomes "A"+?1+"B" = ?2, and what the user typed never
        // becomes part of the expression's text.
        espressione += in_letterale ? virgolette + QStringLiteral("+") + p + QStringLiteral("+") + virgolette : p;
        i = fine;
    }
    return true;
}

} // namespace

bool Controlli_personalizzati(QWidget *form, const QString &file, const QString &sezione_data)
{
    const QString nomeFile = file.trimmed();
    const QString sezione = sezione_data.trimmed();
    if (!form || nomeFile.isEmpty() || sezione.isEmpty())
        return true;
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    const auto percorso = findInFolder(cartella, (nomeFile + QStringLiteral(".ini")).toStdString());
    if (!percorso)
        return true;
    IniFile ini;
    if (!ini.load(*percorso))
        return true;

    for (const QString &chiaveLetta : ini.keys(sezione)) {
        const QString chiave = chiaveLetta.trimmed().toUpper();
        if (!prefissoValido(chiave))
            continue;
        QWidget *controllo = componente(form, chiave);
        if (!controllo || !controllo->isEnabled())
            continue;
        const QString valore = ini.readString(sezione, chiaveLetta);
        // The first "||" is the separator, so the condition cannot contain one, while the message
        // may.
        const qsizetype sep = valore.indexOf(QStringLiteral("||"));
        if (sep < 0)
            continue;
        const QString condizione = valore.left(sep).trimmed();
        QString messaggio = valore.mid(sep + 2).trimmed();
        if (condizione.isEmpty() || messaggio.isEmpty())
            continue;
        const bool domanda = messaggio.contains(QStringLiteral("@@"));
        messaggio.remove(QStringLiteral("@@"));

        QString espressione;
        std::vector<XValue> parametri;
        if (!preparaCondizione(form, condizione, espressione, parametri))
            continue;
        bool vera = false;
        try {
            vera = evalLogicalFree(espressione, &parametri);
        } catch (const std::exception &e) {
            // A condition that fails to evaluate is reported and passed over, so it does not stop
            // the user; a malformed one was skipped above without a message.
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl controllo personalizzato del campo ") + chiave +
                             QStringLiteral(" nel file ") + QString::fromStdString(percorso->string()) +
                             QStringLiteral(" non è valido e non viene eseguito:\n") + condizione + u'\n' +
                             QString::fromUtf8(e.what()));
            continue;
        }
        if (!vera)
            continue;
        // Either answer ends the whole check: after a confirmation the remaining keys are not
        // evaluated.
        if (domanda)
            return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + messaggio +
                                       QStringLiteral("\n\nSi vuole confermare lo stesso ?"),
                                   QStringLiteral(" Selezione "), 292) == 6;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + messaggio);
        return false;
    }
    return true;
}

} // namespace vorn
