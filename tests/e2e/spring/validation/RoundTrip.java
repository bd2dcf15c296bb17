import com.fasterxml.jackson.databind.JavaType;
import com.fasterxml.jackson.databind.ObjectMapper;
import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.TreeSet;
import javax.validation.ConstraintViolation;
import javax.validation.Validation;
import javax.validation.executable.ExecutableValidator;
import org.hibernate.validator.messageinterpolation.ParameterMessageInterpolator;

// For each case of the file given, three lines (a class, one of its methods and a JSON text),
// does what Spring does with a request body: Jackson reads the text into the type of the
// method's first argument, and the validator checks the method's arguments. Prints one line a
// case: the value as Jackson writes it back, a tab, and the property paths of the violations
// found, sorted; or "error: " and what failed, on one line.
public class RoundTrip {
    public static void main(String[] args) throws Exception {
        ExecutableValidator validator = Validation.byDefaultProvider().configure()
                .messageInterpolator(new ParameterMessageInterpolator()).buildValidatorFactory().getValidator()
                .forExecutables();
        ObjectMapper mapper = new ObjectMapper();
        List<String> lines = Files.readAllLines(Path.of(args[0]));
        for (int at = 0; at + 2 < lines.size(); at += 3) {
            try {
                Class<?> type = Class.forName(lines.get(at));
                Method method = null;
                for (Method declared : type.getDeclaredMethods()) {
                    if (declared.getName().equals(lines.get(at + 1))) method = declared;
                }
                JavaType bodyType = mapper.constructType(method.getGenericParameterTypes()[0]);
                Object[] arguments = new Object[method.getParameterCount()];
                arguments[0] = mapper.readValue(lines.get(at + 2), bodyType);
                Constructor<?> constructor = type.getDeclaredConstructors()[0];
                constructor.setAccessible(true);
                Object instance = constructor.newInstance(new Object[constructor.getParameterCount()]);
                TreeSet<String> paths = new TreeSet<>();
                for (ConstraintViolation<Object> violation : validator.validateParameters(instance, method, arguments))
                    paths.add(violation.getPropertyPath().toString());
                System.out.println(mapper.writeValueAsString(arguments[0]) + "\t" + String.join(" ", paths));
            } catch (Exception problem) {
                System.out.println(("error: " + problem).replace('\n', ' '));
            }
        }
    }
}
