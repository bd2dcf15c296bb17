import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.validation.Validation;
import javax.validation.Validator;
import javax.validation.executable.ExecutableValidator;
import org.hibernate.validator.messageinterpolation.ParameterMessageInterpolator;

// Validates, for each class named in the file given, what Spring validates of it: a record's
// default instance (and the records it holds), and the arguments and result of every method of
// a class (a controller or service), all null. A constraint that cannot check the type it
// stands on raises an exception; each class gives one line, "ok NAME" when none was raised.
public class ValidateAll {
    public static void main(String[] args) throws Exception {
        Validator validator = Validation.byDefaultProvider().configure()
                .messageInterpolator(new ParameterMessageInterpolator()).buildValidatorFactory().getValidator();
        ExecutableValidator methods = validator.forExecutables();
        for (String name : Files.readAllLines(Path.of(args[0]))) {
            Class<?> type = Class.forName(name);
            try {
                if (type.isRecord()) {
                    validator.validate(type.getDeclaredConstructor().newInstance());
                } else if (!type.isInterface() && !Modifier.isAbstract(type.getModifiers())) {
                    Constructor<?> constructor = type.getDeclaredConstructors()[0];
                    constructor.setAccessible(true);
                    Object instance = constructor.newInstance(new Object[constructor.getParameterCount()]);
                    for (Method method : type.getDeclaredMethods()) {
                        methods.validateParameters(instance, method, new Object[method.getParameterCount()]);
                        if (method.getReturnType() != void.class) methods.validateReturnValue(instance, method, null);
                    }
                }
                System.out.println("ok " + name);
            } catch (Exception | Error problem) {
                System.out.println(name + ": " + problem);
            }
        }
    }
}
